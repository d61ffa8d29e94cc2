/*
 * Drives the main window end to end. Each test builds a fresh window over a temporary home, a
 * fixed clock and a logged-in user, then acts through menu actions, clicks and injected callbacks:
 * the close backup, login prompt, program end, and the voucher and drafts openers. It then checks
 * widget state, stored settings and the texts the scripted messenger recorded. The fixture's own
 * database handle writes test rows into the same data file the program's books open when the
 * window is first shown, so rows inserted before open() are seen by the window. Rights are checked
 * against a table that pairs each governed item with the right it needs.
 */
#include "basedata/partners/PartnerTreeLoader.h"
#include "books/Books.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "mainwindow/CaptionButton.h"
#include "mainwindow/GlowButton.h"
#include "mainwindow/PictureButton.h"
#include "mainwindow/Tmainform.h"
#include "platform/AppClock.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "settings/Tfmsystemsetup.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using namespace ledgora;

namespace {

const QString NotYetOpen = QStringLiteral("该功能尚未开放");

// Members are built in declaration order and destroyed in reverse, so the home directory exists
// before the database uses its file path, and the settings store is built on that database.
class MainWindowTest : public ::testing::Test {
protected:
    test::TestHome home;
    // As ScriptedMessengerTest below checks, constructing it installs it as Messenger::instance()
    // for the fixture's lifetime. Every message or question the window raises is recorded here and
    // answered from its queues. With an empty queue, ask answers true and the choices answer
    // Escaped.
    ScriptedMessenger messenger;
    // A second handle on the window's data file, used to seed rows and read results outside the
    // program's own books.
    Database books{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    SettingsStore settings{books};
    // The program's books: the window opens them when it is first shown.
    Books program;
    // Passed to every window that open() builds; SetUp confirms the date and one test switches on
    // restricted mode.
    StartupFacts facts;
    // Held by pointer so open() can destroy one window and build another within a single test.
    std::unique_ptr<Tmainform> window;

    // The home and clock are set before any window exists. The clock is fixed at 2008-03-07 09:30,
    // so date-dependent behaviour repeats from run to run.
    void SetUp() override {
        AppPaths::setHome(home.path());
        AppClock::fix(QDateTime(QDate(2008, 3, 7), QTime(9, 30)));
        logInAs(QStringLiteral("admin"), QStringLiteral("超级管理员"));
        facts.dateConfirmed = true;
    }

    // The window is destroyed before the program's books close, because it was built over them;
    // the global clock and home are reset last.
    void TearDown() override {
        window.reset();
        program.close();
        AppClock::reset();
        AppPaths::setHome(QString());
    }

    // Only the number "admin" begins a session flagged as the administrator.
    void logInAs(const QString &number, const QString &name) {
        program.session().begin({number, name, number == QLatin1String("admin")});
    }

    // Adds a member with an empty pw and a rights row keyed by the number, then sets each named
    // right column to 1. The number is bound as a parameter, but each right is pasted in as a
    // quoted column name, so it must name an existing column of customer_qx.
    void addStaff(const QString &number, const QStringList &rights) {
        books.exec(
            QStringLiteral(
                "INSERT INTO customer_members (职员编号, 职员姓名, pw, pro) VALUES (?, ?, '', 'member')"),
            {number, QStringLiteral("王小明")});
        books.exec(QStringLiteral("INSERT INTO customer_qx (xh) VALUES (?)"), {number});
        for (const QString &right : rights)
            books.exec(QStringLiteral("UPDATE customer_qx SET \"%1\"=1 WHERE xh=?").arg(right), {number});
    }

    Tmainform &open() {
        // The old window is destroyed first, so two windows never share the program's books at
        // once.
        window.reset();
        window = std::make_unique<Tmainform>(program, facts);
        // Closing offers a backup first; these tests close without one.
        window->setCloseBackup([](QWidget *) { return true; });
        window->show();
        return *window;
    }

    template <typename T> T *find(const char *name) const { return test::child<T>(window.get(), name); }

    void trigger(const char *action) { find<QAction>(action)->trigger(); }

    // Enabled state of a governed item, whether it is a menu item or a widget on the board.
    bool enabled(const char *name) const {
        if (auto *action = window->findChild<QAction *>(QString::fromLatin1(name)))
            return action->isEnabled();
        if (auto *menu = window->findChild<QMenu *>(QString::fromLatin1(name)))
            return menu->menuAction()->isEnabled();
        return find<QWidget>(name)->isEnabled();
    }

    // The right that governs each item, link and picture button.
    struct Governed {
        const char *item;
        const char *right;
    };
    // The "admin" entry is not a column of customer_qx. No staff grant can contain it, so
    // menu_admin must be disabled for staff and enabled for the administrator.
    static constexpr Governed governed[] = {
        {"mi_qtsr", "收入单qx"},
        {"imgbtn_qtsr", "收入单qx"},
        {"mi_xjfy", "现金支出qx"},
        {"imgbtn_xjfy", "现金支出qx"},
        {"mi_ybfy", "往来支出qx"},
        {"imgbtn_ybfy", "往来支出qx"},
        {"mi_skd", "收款单qx"},
        {"lbl_skd", "收款单qx"},
        {"mi_fkd", "付款单qx"},
        {"lbl_fkd", "付款单qx"},
        {"mi_txzz", "提现转帐qx"},
        {"mi_wlfx", "统计与报表qx"},
        {"mi_xjlsz", "统计与报表qx"},
        {"mi_yjbb", "统计与报表qx"},
        {"lbl_wlfx", "统计与报表qx"},
        {"lbl_xjlsz", "统计与报表qx"},
        {"mi_yuejie", "月年结算qx"},
        {"mi_nj", "月年结算qx"},
        {"mi_srkm", "科目设置qx"},
        {"mi_zckm", "科目设置qx"},
        {"mi_backup", "数据备份与恢复qx"},
        {"mi_restore", "数据备份与恢复qx"},
        {"mi_maintain", "数据备份与恢复qx"},
        {"abtn_backup", "数据备份与恢复qx"},
        {"mi_settings", "系统设置qx"},
        {"mi_wldw", "往来单位qx"},
        {"ImageEx4", "往来单位qx"},
        {"mi_nbzy", "内部职员qx"},
        {"ImageEx5", "内部职员qx"},
        {"lbl_qcjz", "期初建帐qx"},
        {"mi_cg", "草稿qx"},
        {"ImageEx8", "草稿qx"},
        {"menu_admin", "admin"},
    };
};

} // namespace

// Each case gives a stored winstate and whether the window should open maximised. A missing row
// opens maximised, like "1".
TEST_F(MainWindowTest, WindowStateFollowsWinstateAndIsWrittenBackOnClose) {
    const struct {
        const char *stored; // nullptr: no row
        bool maximised;
    } cases[] = {{"0", false}, {"1", true}, {nullptr, true}};
    for (const auto &c : cases) {
        // Each case starts with no row, so one case's write on close cannot leak into the next.
        books.exec(QStringLiteral("DELETE FROM setting WHERE setname='winstate'"));
        if (c.stored)
            books.exec(QStringLiteral("INSERT INTO setting VALUES('winstate', ?)"),
                       {QString::fromLatin1(c.stored)});
        Tmainform &w = open();
        const char *label = c.stored ? c.stored : "absent";
        EXPECT_EQ(w.isMaximized(), c.maximised) << label;
        // The four border panels show only in the normal state.
        for (const char *border : {"pnl_top", "pnl_left", "pnl_right", "pnl_bottom"})
            EXPECT_EQ(find<QWidget>(border)->isHidden(), c.maximised) << label << border;
        EXPECT_EQ(find<CaptionButton>("btn_max")->restoreLook(), c.maximised) << label;
        if (!c.maximised) {
            // In the normal state the window fills the work area exactly.
            EXPECT_EQ(w.size(), w.workArea().size());
        }

        // One click on the maximise button flips the state. Closing then writes the new state:
        // stored "0" becomes "1" and stored "1" becomes "0". When there was no row, the setting is
        // expected to stay unset.
        QTest::mouseClick(find<CaptionButton>("btn_max"), Qt::LeftButton);
        EXPECT_EQ(w.isMaximized(), !c.maximised) << label;
        w.close();
        const QString expected = c.stored ? QString::fromLatin1(c.maximised ? "0" : "1") : QString();
        EXPECT_EQ(settings.value(QStringLiteral("winstate")), expected) << label;
    }
}

TEST_F(MainWindowTest, RestrictedModeOffersOnlyRestoreAndExitAndWritesNothingOnClose) {
    // "x" is a value no state change writes, so any write on close would show.
    settings.setValue(QStringLiteral("winstate"), QStringLiteral("x"));
    facts.restricted = true;
    Tmainform &w = open();

    // In restricted mode the program's books stay closed.
    EXPECT_FALSE(program.isOpen());
    EXPECT_TRUE(find<QWidget>("pnl_board")->isHidden());
    for (const char *glow :
         {"abtn_user", "abtn_backup", "abtn_calc", "abtn_wnl", "abtn_changepw", "abtn_lock"})
        EXPECT_TRUE(find<GlowButton>(glow)->isHidden()) << glow;
    for (const char *menu : {"menu_tools", "menu_advanced", "menu_help"})
        EXPECT_FALSE(find<QMenu>(menu)->menuAction()->isVisible()) << menu;
    const QList<QAction *> items = find<QMenu>("menu_file")->actions();
    QStringList shown;
    for (QAction *item : items)
        if (item->isVisible())
            shown << item->objectName();
    // The file menu keeps exactly the restore and exit items visible, in that order.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("mi_restore"), QStringLiteral("mi_exit")}));
    EXPECT_TRUE(find<QAction>("mi_restore")->isEnabled());

    w.close();
    // Closing in restricted mode leaves winstate untouched and raises no message.
    EXPECT_EQ(settings.value(QStringLiteral("winstate")), QStringLiteral("x"));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(MainWindowTest, ClosingAndUndoRefuseUntilTheBooksAllowThem) {
    open();
    // These settlement commands run before the opening-balance flag is set. Month-end and year-end
    // each give the same refusal, and undoing settlement reports that none has been done.
    trigger("mi_yuejie");
    trigger("mi_nj");
    trigger("mi_fanjs");
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("未开帐,不需要结算"), QStringLiteral("未开帐,不需要结算"),
                           QStringLiteral("您还没有进行结算.")}));

    messenger.clear();
    // The opening-balance flag plus one month row is enough for all three commands to open their
    // dialogs.
    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    books.exec(QStringLiteral("INSERT INTO customer_yjlist (monthname, istartdate, ienddate) VALUES ('1', "
                              "'2008-01-01', '2008-01-31')"));
    QStringList opened;
    for (const auto &[item, name] : {std::pair{"mi_yuejie", "Tfmyuejie"}, std::pair{"mi_nj", "Tfmnj"},
                                     std::pair{"mi_fanjs", "Tfmfanjs"}}) {
        // The hook is registered before each trigger. It records the modal and closes it, so
        // trigger() returns and the next command can run.
        test::whenModal(QString::fromLatin1(name), [&opened](QWidget *shown) {
            opened.append(shown->objectName());
            shown->close();
        });
        trigger(item);
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("Tfmyuejie"), QStringLiteral("Tfmnj"),
                                   QStringLiteral("Tfmfanjs")}));
    // No refusal is shown once the books allow the commands.
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(MainWindowTest, StaffSeeOnlyTheirRightsAndAdminSeesEverything) {
    const QStringList granted{QStringLiteral("收款单qx"), QStringLiteral("往来单位qx"),
                              QStringLiteral("统计与报表qx")};
    // The staff member holds three rights, so every governed item must be enabled exactly when its
    // right is among them.
    addStaff(QStringLiteral("00002"), granted);
    logInAs(QStringLiteral("00002"), QStringLiteral("王小明"));
    open();
    for (const Governed &g : governed)
        EXPECT_EQ(enabled(g.item), granted.contains(QString::fromUtf8(g.right))) << g.item;
    // The first two picture buttons sit under rights not granted and the third under a granted
    // one; each must show the picture index given here.
    EXPECT_EQ(find<PictureButton>("imgbtn_qtsr")->shownPicture(), 63);
    EXPECT_EQ(find<PictureButton>("ImageEx5")->shownPicture(), 68);
    EXPECT_EQ(find<PictureButton>("ImageEx4")->shownPicture(), 14);
    EXPECT_EQ(find<GlowButton>("abtn_user")->text(), QStringLiteral("王小明(00002)"));

    logInAs(QStringLiteral("admin"), QStringLiteral("超级管理员"));
    // The administrator is checked with every rights row deleted, so its access cannot come from
    // customer_qx.
    books.exec(QStringLiteral("DELETE FROM customer_qx"));
    open();
    for (const Governed &g : governed)
        EXPECT_TRUE(enabled(g.item)) << g.item;
    EXPECT_EQ(find<PictureButton>("ImageEx8")->shownPicture(), 4);
}

TEST_F(MainWindowTest, LogoutAsksThenShowsTheNewUserWithTheirRights) {
    addStaff(QStringLiteral("00002"), {QStringLiteral("收款单qx")});
    Tmainform &w = open();
    int prompts = 0;
    int ends = 0;
    bool passes = true;
    w.setProgramEnd([&] { ++ends; });
    // Stands in for the login dialog. It logs in the staff member only while passes is true, and
    // its result tells the window whether a user logged in.
    w.setLoginPrompt([&](QWidget *) {
        ++prompts;
        if (passes)
            logInAs(QStringLiteral("00002"), QStringLiteral("王小明"));
        return passes;
    });
    EXPECT_TRUE(enabled("mi_fkd"));

    // The declined confirmation must stop the logout before any login prompt appears, leaving the
    // administrator shown.
    messenger.queueAsk(false);
    QTest::mouseClick(find<GlowButton>("abtn_user"), Qt::LeftButton);
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(find<GlowButton>("abtn_user")->text(), QStringLiteral("超级管理员(admin)"));

    messenger.queueAsk(true);
    trigger("mi_logout");
    // The confirmation names the outgoing user as number-name.
    EXPECT_EQ(messenger.texts().last(), QStringLiteral("确定要注销：admin-超级管理员  吗？"));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(find<GlowButton>("abtn_user")->text(), QStringLiteral("王小明(00002)"));
    // After the new login the rights are applied again: receipts are allowed, payments are not,
    // and the admin menu is disabled.
    EXPECT_TRUE(enabled("mi_skd"));
    EXPECT_FALSE(enabled("mi_fkd"));
    EXPECT_FALSE(enabled("menu_admin"));

    // A failed login after logout ends the program once and hides the window.
    passes = false;
    messenger.queueAsk(true);
    trigger("mi_logout");
    EXPECT_EQ(messenger.texts().last(), QStringLiteral("确定要注销：00002-王小明  吗？"));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w.isHidden());
}

TEST_F(MainWindowTest, QuickSearchesHintAtAnEmptyBoxAndReportWhatTheyFind) {
    books.exec(QStringLiteral(
        "INSERT INTO customer_lc (日期, 单据编号, 单据类型) VALUES ('2008-3-7', 'SK20080307001', '收款单')"));
    // Row 40 is a 'class' group whose short name is G001, and row 41 is a 'det' partner under it
    // with short name C12345678.
    books.exec(QStringLiteral("INSERT INTO customer_wldw (id, parentid, pro, 单位名称, 简称) VALUES "
                              "(40, '22', 'class', '批发', 'G001'), (41, '40', 'det', '华联', 'C12345678')"));
    open();
    auto *documentBox = find<QLineEdit>("edit_searchdj");
    auto *partnerBox = find<QLineEdit>("edit_searchwldw");

    // An empty box shows a tooltip hint and does not go through the messenger at all.
    QTest::mouseClick(find<QPushButton>("btn_searchdj"), Qt::LeftButton);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("  单据编号不能为空  "));
    QTest::keyClick(partnerBox, Qt::Key_Return);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("  编号不能为空  "));
    EXPECT_TRUE(messenger.calls().isEmpty());

    const struct {
        QLineEdit *box;
        const char *text;
        QString expected;
    } cases[] = {
        {documentBox, "SK20080307999", QStringLiteral("没有找到对应的单据")},
        {partnerBox, "G001", QStringLiteral("没有找到相应的往来单位")},
    };
    for (const auto &c : cases) {
        messenger.clear();
        c.box->setText(QString::fromLatin1(c.text));
        QTest::keyClick(c.box, Qt::Key_Return);
        EXPECT_EQ(messenger.texts(), QStringList{c.expected}) << c.text;
    }

    // A document's number opens its voucher read-only.
    std::vector<std::tuple<VoucherKind::Id, voucherwindows::Mode, qint64>> opened;
    // Records each open request and answers Closed, so no real voucher window is shown.
    window->setVoucherOpener([&](VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id, QWidget *) {
        opened.emplace_back(kind, mode, id);
        return voucherwindows::Outcome::Closed;
    });
    messenger.clear();
    documentBox->setText(QStringLiteral("SK20080307001"));
    QTest::keyClick(documentBox, Qt::Key_Return);
    EXPECT_TRUE(messenger.texts().isEmpty());
    ASSERT_EQ(opened.size(), 1u);
    // The expected id is the 编号 of the only customer_lc row. The receipt must open in View mode
    // with that id.
    EXPECT_EQ(opened[0],
              std::make_tuple(VoucherKind::Id::Receipt, voucherwindows::Mode::View,
                              books.scalar(QStringLiteral("SELECT 编号 FROM customer_lc")).toLongLong()));

    // A partner's number opens the partner window on its group with the partner selected.
    messenger.clear();
    QString selected;
    // The partner window is modal. Its hook reads the selected tree row before closing it, and the
    // group row 40 is expected to be expanded to show 华联.
    test::whenModal(QStringLiteral("Tfmwldw"), [&](QWidget *modal) {
        if (auto *list = modal->findChild<QTreeWidget *>(QStringLiteral("lv_wldw"));
            list && list->currentItem())
            selected = list->currentItem()->text(0);
        modal->close();
    });
    partnerBox->setText(QStringLiteral("C12345678"));
    QTest::keyClick(partnerBox, Qt::Key_Return);
    EXPECT_EQ(selected, QStringLiteral("华联"));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(MainWindowTest, VoucherCommandsOpenNewVouchersAndDraftsAndTheFirstPostingHidesTheOpeningLink) {
    Tmainform &w = open();
    std::vector<VoucherKind::Id> opened;
    // Every command here must ask for a New voucher with id 0; only the kind differs.
    w.setVoucherOpener([&](VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id, QWidget *) {
        EXPECT_EQ(mode, voucherwindows::Mode::New);
        EXPECT_EQ(id, 0);
        opened.push_back(kind);
        return voucherwindows::Outcome::Closed;
    });
    QList<bool> drafts;
    w.setDraftsOpener([&](QWidget *, bool expenseFilter) { drafts << expenseFilter; });

    using Id = VoucherKind::Id;
    const struct {
        const char *item;
        Id kind;
    } cases[] = {
        {"mi_qtsr", Id::IncomeSlip},
        {"mi_xjfy", Id::CashExpense},
        {"mi_ybfy", Id::PartnerExpense},
        {"mi_skd", Id::Receipt},
        {"mi_fkd", Id::Payment},
        {"mi_txzz", Id::Transfer},
        {"lbl_skd", Id::Receipt},
        {"lbl_fkd", Id::Payment},
        {"imgbtn_qtsr", Id::IncomeSlip},
        {"imgbtn_xjfy", Id::CashExpense},
        {"imgbtn_ybfy", Id::PartnerExpense},
    };
    for (const auto &c : cases) {
        opened.clear();
        // Menu items are triggered as actions; board links and picture buttons have no action, so
        // they are clicked.
        if (auto *action = w.findChild<QAction *>(QString::fromLatin1(c.item)))
            action->trigger();
        else
            QTest::mouseClick(find<QWidget>(c.item), Qt::LeftButton);
        EXPECT_EQ(opened, std::vector<Id>{c.kind}) << c.item;
    }

    trigger("mi_cg");
    QTest::mouseClick(find<QWidget>("ImageEx8"), Qt::LeftButton);
    // The drafts menu item opens drafts without the expense filter, and the board's drafts picture
    // opens them with it.
    EXPECT_EQ(drafts, (QList<bool>{false, true}));
    EXPECT_TRUE(messenger.texts().isEmpty());

    EXPECT_TRUE(find<QWidget>("lbl_qcjz")->isVisible());
    w.setVoucherOpener([this](VoucherKind::Id, voucherwindows::Mode, qint64, QWidget *) {
        // The flag is written through the program's own database, so the window's books see it as
        // their own change.
        SettingsStore(program.db()).setValue(QStringLiteral("createion"), QStringLiteral("1"));
        // Posted, unlike Closed, is what makes the window look at the books again after a voucher.
        return voucherwindows::Outcome::Posted;
    });
    trigger("mi_skd");
    // The link is checked only after pending events run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(find<QWidget>("lbl_qcjz")->isVisible());
}

TEST_F(MainWindowTest, PartnerTreeIsFilledOnceUntilAPartnerChange) {
    open();
    QTreeWidget tree;
    // The root and its two children come from the rows the books already hold; the test adds none
    // before this load.
    PartnerTreeLoader::loadNow(&tree, program);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("往来单位"));
    EXPECT_EQ(root->data(0, PartnerTreeLoader::TagRole).toLongLong(), 9999999);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(tree.currentItem(), root);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->data(0, PartnerTreeLoader::TagRole).toLongLong(), 24);
    // A tree just loaded from the program's books counts as up to date.
    EXPECT_TRUE(PartnerTreeLoader::upToDate(&tree, program));

    // A group with parentid 'mother' is written through the fixture's handle, not the program's
    // books. The next load keeps the old two children, because the loader only reloads after a
    // write the program's books made.
    books.exec(QStringLiteral(
        "INSERT INTO customer_wldw (id, parentid, pro, 单位名称) VALUES (30, 'mother', 'class', '供应商')"));
    PartnerTreeLoader::loadNow(&tree, program);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2) << "a write the program's books did not make";
    // Any write through the program's books marks the tree stale, and the reload then shows the
    // new group first under the root.
    program.db().exec(QStringLiteral("UPDATE customer_wldw SET 备注='' WHERE id=30"));
    EXPECT_FALSE(PartnerTreeLoader::upToDate(&tree, program));
    PartnerTreeLoader::loadNow(&tree, program);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("供应商"));
}

TEST_F(MainWindowTest, TitleBarKeepsItsButtonsAtTheEdgeDragsAndToggles) {
    settings.setValue(QStringLiteral("winstate"), QStringLiteral("0"));
    Tmainform &w = open();
    const auto windowRect = [&](const char *name) {
        auto *widget = find<QWidget>(name);
        return QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
    };
    // The caption buttons are laid out right to left: close sits 3 px from the right edge, with 2
    // px gaps to maximise and minimise. The user button sits 16 px from the right and the lock
    // button 6 px left of it. The title is at (29, 1).
    const auto checkPlacement = [&] {
        EXPECT_EQ(windowRect("btn_close").right(), w.width() - 3);
        EXPECT_EQ(windowRect("btn_max").right(), windowRect("btn_close").left() - 2);
        EXPECT_EQ(windowRect("btn_min").right(), windowRect("btn_max").left() - 2);
        EXPECT_EQ(windowRect("abtn_user").right(), w.width() - 16);
        EXPECT_EQ(windowRect("abtn_lock").right(), windowRect("abtn_user").left() - 6);
        EXPECT_EQ(find<QLabel>("lbl_title")->geometry().topLeft(), QPoint(29, 1));
    };
    checkPlacement();

    auto *title = find<QLabel>("lbl_title");
    const auto send = [&](QEvent::Type type, QPoint local, QPoint global) {
        QMouseEvent event(type, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &event);
    };
    // The press is at global (540, 510) and the move at (570, 530), so the window must shift by
    // exactly (30, 20).
    const QPoint start = w.pos();
    const QPoint grip(40, 10);
    send(QEvent::MouseButtonPress, grip, grip + QPoint(500, 500));
    send(QEvent::MouseMove, grip, grip + QPoint(530, 520));
    send(QEvent::MouseButtonRelease, grip, grip + QPoint(530, 520));
    EXPECT_EQ(w.pos(), start + QPoint(30, 20));
    // A second press at local (40, 20) does not start a drag: a move to (100, 100) leaves the
    // window where the first drag put it.
    send(QEvent::MouseButtonPress, QPoint(40, 20), QPoint(0, 0));
    send(QEvent::MouseMove, QPoint(40, 20), QPoint(100, 100));
    EXPECT_EQ(w.pos(), start + QPoint(30, 20));

    // A double-click on the title maximises the window. The same placement rules hold at the new
    // width, and dragging no longer moves the window.
    QTest::mouseDClick(title, Qt::LeftButton, {}, grip);
    EXPECT_TRUE(w.isMaximized());
    checkPlacement();
    const QPoint maximisedAt = w.pos();
    send(QEvent::MouseButtonPress, grip, QPoint(0, 0));
    send(QEvent::MouseMove, grip, QPoint(50, 50));
    EXPECT_EQ(w.pos(), maximisedAt);
    QTest::mouseDClick(title, Qt::LeftButton, {}, grip);
    EXPECT_FALSE(w.isMaximized());
}

TEST_F(MainWindowTest, BannerShowsTheCompanyAndLogoAsSoonAsTheWizardOrTheSettingsClose) {
    open();
    auto *company = find<QLabel>("lbl_company");
    test::whenModal(QStringLiteral("Tfmwizzard"), [](QWidget *wizard) {
        wizard->findChild<QLineEdit *>(QStringLiteral("edit_gsmc"))->setText(QStringLiteral("顺达商贸"));
        wizard->findChild<QPushButton *>(QStringLiteral("sButton2"))->click();
    });
    // The opening-balance link opens the setup wizard. Its hook enters a company name and clicks
    // the wizard's second button.
    QTest::mouseClick(find<QWidget>("lbl_qcjz"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(company->text(), QStringLiteral("顺达商贸"));
    // The name must also reach the stored book state, not only the banner.
    EXPECT_EQ(BookState(books).companyName(), QStringLiteral("顺达商贸")) << "the reports' titles";

    test::TempDir pictures;
    QImage picture(100, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = pictures.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(picture.save(file));
    // The chooser hands back the red 100×40 PNG in place of a file dialog when the logo button is
    // clicked.
    Tfmsystemsetup::setPictureChooser([&](QWidget *) { return file; });
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_coname"))
            ->setText(QStringLiteral("顺达商贸二店"));
        dialog->findChild<QPushButton *>(QStringLiteral("btn_logo"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btn_ok"))->click();
    });
    trigger("mi_settings");
    // The static chooser is set back to one that returns an empty path, so it never hands later
    // tests a file from this test's temporary directory.
    Tfmsystemsetup::setPictureChooser([](QWidget *) { return QString(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(company->text(), QStringLiteral("顺达商贸二店"));
    const QPixmap logo = find<QLabel>("img_logo")->pixmap();
    EXPECT_EQ(logo.size(), QSize(100, 40));
    // The logo keeps the picture's own size and colour; it is not scaled or recoloured.
    EXPECT_EQ(logo.toImage().pixelColor(50, 20), QColor(Qt::red));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(MainWindowTest, LockHidesEveryWindowUntilUnlockedThenShowsThemAsTheyWere) {
    Tmainform &w = open();
    // With no winstate row the window opens maximised.
    ASSERT_TRUE(w.isMaximized());
    const QRect mainPlace = w.geometry();
    // Three more top-level widgets: one shown at a set place, one minimised and one never shown.
    QWidget report;
    report.setGeometry(120, 90, 420, 300);
    report.show();
    QWidget minimised;
    minimised.showMinimized();
    QWidget closed;

    QList<bool> shownWhileLocked;
    test::whenModal(QStringLiteral("Tfmlock"), [&](QWidget *lock) {
        EXPECT_TRUE(lock->isVisible());
        // Captured while the lock dialog is up: none of the four windows may be visible, including
        // the main window.
        shownWhileLocked = {w.isVisible(), report.isVisible(), minimised.isVisible(), closed.isVisible()};
        // Enters a password and clicks the lock dialog's first button to unlock.
        lock->findChild<QLineEdit *>(QStringLiteral("edit_pw"))->setText(QStringLiteral("velqo"));
        lock->findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
    });
    // The click returns only after the modal lock dialog has closed.
    find<QAbstractButton>("abtn_lock")->click();

    EXPECT_EQ(shownWhileLocked, (QList<bool>{false, false, false, false}));
    // After unlocking, each window comes back in its old state: maximised, at the same place, or
    // still minimised. The never-shown widget stays hidden.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.geometry(), mainPlace);
    EXPECT_TRUE(report.isVisible());
    EXPECT_EQ(report.geometry(), QRect(120, 90, 420, 300));
    EXPECT_TRUE(minimised.isVisible());
    EXPECT_TRUE(minimised.isMinimized());
    EXPECT_FALSE(closed.isVisible());
    // The application must still quit when its last window closes once the lock is over.
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    EXPECT_TRUE(messenger.texts().isEmpty());
}

// Server books restored or rebuilt by another program: the window says so and the program starts again at
// the login, never writing into the replaced books.
TEST_F(MainWindowTest, BooksReplacedByAnotherProgramEndTheProgramToStartAgain) {
    Tmainform &w = open();
    int ends = 0;
    w.setProgramEnd([&] { ++ends; });
    messenger.clear();
    emit w.books().replaced();
    // The signal is emitted twice, yet the notice shows once and the program ends once.
    emit w.books().replaced();
    EXPECT_EQ(messenger.texts(), QStringList{Books::ReplacedText});
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(w.restartOnExit());
    // Set back to false before the fixture tears the window down.
    w.setRestartOnExit(false);
}

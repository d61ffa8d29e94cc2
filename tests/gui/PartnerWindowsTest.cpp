/*
 * Checks the partner windows end to end: the tree-and-list picker, its management mode, the
 * partner input dialog and the search dialog. Each test builds the windows over a fresh book whose
 * fixture adds a supplier group, a subgroup and three partners. The test drives the windows
 * through their named child widgets and emitted signals. It then compares list texts, database
 * rows and the texts collected by the scripted messenger. Modal dialogs are answered by a handler
 * registered before the action that opens them.
 */
#include "auth/Rights.h"
#include "basedata/partners/HeaderPanels.h"
#include "basedata/partners/PartnerBook.h"
#include "basedata/partners/PartnerGroups.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "basedata/partners/Tfminputwldw.h"
#include "basedata/partners/Tfmwldw.h"
#include "basedata/partners/Tfmwldwsearch.h"
#include "common/ScriptedMessenger.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/ModalAnswer.h"
#include "support/OpenBooks.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;

constexpr qint64 Root = PartnerTreeKeys::Root;

// Fixture tree below Root: group suppliers holding partner paper and subgroup east, which holds
// partner steel, plus a third partner directly under Root. The ids are kept so that tests can
// select and check these rows.
class PartnerWindows : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};
    Books books;
    ScriptedMessenger messenger;
    qint64 suppliers = 0, east = 0, paper = 0, steel = 0;

    void SetUp() override {
        // Books must be opened before any group or partner is added, since both are written
        // through db into the opened home.
        test::openBooks(books, home.path(), {QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
        PartnerGroups groups(db);
        suppliers = groups.add(Root, QStringLiteral("供应商")).id;
        east = groups.add(suppliers, QStringLiteral("华东")).id;
        paper = addPartner(suppliers, "东方纸业", "C10000001", "王立", "上海市浦东");
        steel = addPartner(east, "华东钢铁", "C10000002", "王立新", "上海市宝山");
        addPartner(Root, "北方物流", "C10000003", "李四", "北京市");
    }

    qint64 addPartner(qint64 group, const char *name, const char *number, const char *contact,
                      const char *address) {
        PartnerFields f;
        f.name = QString::fromUtf8(name);
        f.number = QString::fromUtf8(number);
        f.contact = QString::fromUtf8(contact);
        f.address = QString::fromUtf8(address);
        return PartnerBook(db).add(group, f).id;
    }
    // Stores a rights row with value 0 for user 10001 and starts the session as that user. A
    // window built after this call sees that user's rights.
    void withoutPartnerRight() {
        db.exec(QStringLiteral("INSERT INTO customer_qx (xh, 往来单位qx) VALUES ('10001', 0)"));
        books.session().begin({QStringLiteral("10001"), QString()});
    }

    static QStringList texts(QTreeWidget *list) {
        QStringList result;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            result << list->topLevelItem(i)->text(0);
        return result;
    }
    // Uses EXPECT rather than ASSERT so that a missing item is reported with its name and nullptr
    // comes back. doubleClick then stops on that nullptr.
    static QTreeWidgetItem *itemNamed(QTreeWidget *list, const QString &name) {
        const auto found = list->findItems(name, Qt::MatchExactly);
        EXPECT_FALSE(found.isEmpty()) << name.toStdString();
        return found.isEmpty() ? nullptr : found.front();
    }
    // The ASSERT here returns only from this helper, not from the calling test. The test then goes
    // on and fails on its next check.
    static void doubleClick(QTreeWidget *list, QTreeWidgetItem *item) {
        ASSERT_NE(item, nullptr);
        list->setCurrentItem(item);
        emit list->itemDoubleClicked(item, 0);
    }
    // QTRY polls while processing events for up to 3000 ms, so tests start only once the tree
    // holds its single root and the list has rows.
    void showLoaded(Tfmwldw &window) {
        window.show();
        QTreeWidget *tree = child<QTreeWidget>(&window, "tv_select_wldw");
        QTreeWidget *list = child<QTreeWidget>(&window, "lv_wldw");
        QTRY_VERIFY_WITH_TIMEOUT(tree->topLevelItemCount() == 1 && list->topLevelItemCount() > 0, 3000);
    }
};

} // namespace

TEST_F(PartnerWindows, Tree_ListsTheRootAndWalksIntoGroupsAndBackUp) {
    Tfmwldw window(books, {});
    showLoaded(window);
    auto *tree = child<QTreeWidget>(&window, "tv_select_wldw");
    auto *list = child<QTreeWidget>(&window, "lv_wldw");
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("往来单位"));
    // The first two entries are groups that come with the book. The fixture's supplier group and
    // the northern partner follow, so index 3 is the partner whose number is C10000003.
    EXPECT_EQ(texts(list), (QStringList{QStringLiteral("成交客户"), QStringLiteral("潜在客户"),
                                        QStringLiteral("供应商"), QStringLiteral("北方物流")}));
    EXPECT_EQ(list->topLevelItem(3)->text(1), QStringLiteral("C10000003"));

    doubleClick(list, itemNamed(list, QStringLiteral("供应商")));
    // Inside a group the list starts with the up entry, then subgroups, then partners. Going up
    // from east lands back on suppliers with its three rows.
    EXPECT_EQ(texts(list),
              (QStringList{QStringLiteral("向上"), QStringLiteral("华东"), QStringLiteral("东方纸业")}));
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("供应商"));
    doubleClick(list, itemNamed(list, QStringLiteral("华东")));
    EXPECT_EQ(texts(list), (QStringList{QStringLiteral("向上"), QStringLiteral("华东钢铁")}));
    doubleClick(list, itemNamed(list, QStringLiteral("向上")));
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("供应商"));
    EXPECT_EQ(list->topLevelItemCount(), 3);
}

TEST_F(PartnerWindows, Picker_ReturnsTheDoubleClickedPartner) {
    Tfmwldw window(books, {});
    showLoaded(window);
    ASSERT_TRUE(window.selectGroup(east));
    auto *list = child<QTreeWidget>(&window, "lv_wldw");
    doubleClick(list, itemNamed(list, QStringLiteral("华东钢铁")));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const PartnerChoice chosen = window.choice();
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.id, steel);
    EXPECT_EQ(chosen.name, QStringLiteral("华东钢铁"));

    // After the accept the window is shown again. Picking a group entry with the confirm button
    // must leave the choice unaccepted.
    window.show();
    ASSERT_TRUE(window.selectGroup(Root));
    ASSERT_TRUE(window.selectListItem(suppliers));
    child<QPushButton>(&window, "sButton8")->click();
    EXPECT_FALSE(window.choice().accepted) << "a group is no partner";
}

TEST_F(PartnerWindows, Management_DoubleClickOnAPartnerOpensItsDialog) {
    Tfmwldw window(books, {});
    window.setManagementMode(true);
    showLoaded(window);
    ASSERT_TRUE(window.selectGroup(suppliers));
    auto *list = child<QTreeWidget>(&window, "lv_wldw");
    QString shownNumber;
    // The handler must be registered before the double-click, because the dialog opens modally and
    // blocks until it is closed.
    test::whenModal(QStringLiteral("Tfminputwldw"), [&](QWidget *dialog) {
        shownNumber = dialog->findChild<QLineEdit *>(QStringLiteral("edit_bh"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_dwmc"))->setText(QStringLiteral("东方纸业集团"));
        dialog->findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
    });
    doubleClick(list, itemNamed(list, QStringLiteral("东方纸业")));
    EXPECT_EQ(shownNumber, QStringLiteral("C10000001"));
    EXPECT_TRUE(window.isVisible());
    // The renamed partner stays the last row of the suppliers list, and the new name is also
    // stored in the database.
    EXPECT_EQ(texts(list).last(), QStringLiteral("东方纸业集团"));
    EXPECT_EQ(PartnerBook(db).read(paper)->fields.name, QStringLiteral("东方纸业集团"));

    window.reject();
    EXPECT_FALSE(window.isManagementMode()) << "closing clears the mode";
}

TEST_F(PartnerWindows, Rights_WithoutThemTheEditingCommandsAreGone) {
    withoutPartnerRight();
    Tfmwldw window(books, {});
    window.setManagementMode(true);
    showLoaded(window);
    // Without the right, the four editing buttons are hidden while sButton5 stays visible, even in
    // management mode.
    for (const char *name : {"sButton1", "sButton2", "sButton3", "sButton4"})
        EXPECT_FALSE(child<QPushButton>(&window, name)->isVisible()) << name;
    EXPECT_TRUE(child<QPushButton>(&window, "sButton5")->isVisible());

    ASSERT_TRUE(window.selectGroup(suppliers));
    ASSERT_TRUE(window.selectListItem(paper));
    QMenu *menu = child<QMenu>(&window, "pm_list");
    QTreeWidget *list = child<QTreeWidget>(&window, "lv_wldw");
    // The menu is closed right after the request so that the enabled state set for this selection
    // can be read from its actions.
    emit list->customContextMenuRequested(QPoint(5, 5));
    menu->close();
    for (QAction *action : menu->actions()) {
        const QString text = action->text();
        const QStringList governed{QStringLiteral("新建分类"), QStringLiteral("新建往来单位"),
                                   QStringLiteral("修改"), QStringLiteral("删除"),
                                   QStringLiteral("往来单位移动到...")};
        if (governed.contains(text)) {
            EXPECT_FALSE(action->isEnabled()) << text.toStdString();
        } else if (text == QStringLiteral("向上") || text == QStringLiteral("往来明细帐")) {
            EXPECT_TRUE(action->isEnabled()) << text.toStdString();
        }
    }
    doubleClick(list, itemNamed(list, QStringLiteral("东方纸业")));
    // A double-click on a partner in management mode opens no dialog when editing is not allowed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog to change the partner";
}

TEST_F(PartnerWindows, Rights_AFailedRightsQueryTakesTheEditingCommandsAwayWithoutAMessage) {
    // Here the user does hold the right (value 1). Only the failed query during loading takes the
    // buttons away.
    db.exec(QStringLiteral("INSERT INTO customer_qx (xh, 往来单位qx) VALUES ('10001', 1)"));
    books.session().begin({QStringLiteral("10001"), QString()});
    Tfmwldw window(books, {});
    window.setManagementMode(true);
    // The failure is armed after construction and before showing, so it falls within the loading
    // that showLoaded waits for.
    books.db().failAfter(1);
    showLoaded(window);
    for (const char *name : {"sButton1", "sButton2", "sButton3", "sButton4"})
        EXPECT_FALSE(child<QPushButton>(&window, name)->isVisible()) << name;
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(PartnerWindows, NewPartner_GetsAFreshNumberAndAppearsInTheList) {
    Tfmwldw window(books, {});
    window.setManagementMode(true);
    showLoaded(window);
    ASSERT_TRUE(window.selectGroup(east));
    QString number;
    test::whenModal(QStringLiteral("Tfminputwldw"), [&](QWidget *dialog) {
        number = dialog->findChild<QLineEdit *>(QStringLiteral("edit_bh"))->text();
        // The first click happens with both name and contact empty and must produce exactly one
        // message, the empty-name one. The dialog stays open for the second attempt.
        dialog->findChild<QPushButton *>(QStringLiteral("sButton1"))->click(); // name and contact missing
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_dwmc"))->setText(QStringLiteral("南方机械"));
        dialog->findChild<QLineEdit *>(QStringLiteral("edit_khmc"))->setText(QStringLiteral("赵六"));
        dialog->findChild<QPushButton *>(QStringLiteral("sButton1"))->click();
    });
    child<QPushButton>(&window, "sButton2")->click();

    // A generated number is a C followed by eight digits in the range 0 to 8. It must match the
    // number column of the new row and the stored FSerialNo, whose class is saved as other.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^C[0-8]{8}$")).match(number).hasMatch())
        << number.toStdString();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("单位名称不能为空")});
    QTreeWidget *list = child<QTreeWidget>(&window, "lv_wldw");
    QTreeWidgetItem *added = itemNamed(list, QStringLiteral("南方机械"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(1), number);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FClientClass FROM Temployee WHERE FSerialNo=?"), {number})
                  .toString(),
              QStringLiteral("other"));
}

TEST_F(PartnerWindows, NumberBox_TypingStopsAtEightAndTurnsToUpperCase) {
    Tfminputwldw dialog(db, Tfminputwldw::Mode::Add);
    auto *box = child<QLineEdit>(&dialog, "edit_bh");
    // The generated number has nine characters, but typing is cut off after eight. So "ab12cd34ef"
    // becomes "AB12CD34": the last two letters are dropped and the rest are upper-cased.
    EXPECT_EQ(box->text().size(), 9) << "a generated number has nine characters";
    box->clear();
    QTest::keyClicks(box, QStringLiteral("ab12cd34ef"));
    EXPECT_EQ(box->text(), QStringLiteral("AB12CD34"));
}

// Enter in a box moves on to the next control instead of pressing a button of the dialog.
TEST_F(PartnerWindows, EnterInABoxMovesOnInThePartnerDialogAndTheSearch) {
    Tfminputwldw input(db, Tfminputwldw::Mode::Add);
    Tfmwldwsearch search(books, {}, nullptr);
    const std::pair<QDialog *, const char *> cases[] = {{&input, "edit_dwmc"}, {&search, "edit_bh"}};
    // Each dialog must be active for the key press to go through focus handling. Hiding it
    // afterwards lets the next case become active.
    for (const auto &[dialog, name] : cases) {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        auto *box = child<QLineEdit>(dialog, name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), box) << name;
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget())) << name;
        EXPECT_TRUE(dialog->isVisible()) << name;
        dialog->hide();
    }
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(PartnerWindows, DeleteGroup_FromTheListRemovesItsNodeOrShowsWhyNot) {
    // This row for steel makes the first delete of suppliers fail. The row is found through the
    // subgroup east, and the messenger answers the confirmation so that the refusal follows.
    db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx (j, d, wldwid) VALUES (100, 0, ?)"),
            {QString::number(steel)});
    Tfmwldw window(books, {});
    window.setManagementMode(true);
    showLoaded(window);
    ASSERT_TRUE(window.selectGroup(Root));
    ASSERT_TRUE(window.selectListItem(suppliers));
    child<QPushButton>(&window, "sButton4")->click();
    EXPECT_EQ(messenger.texts(),
              (QStringList{QStringLiteral("此分类包括下级的往来单位都会将被删除.确定要供应商吗?"),
                           QStringLiteral("供应商或其下级某单位的应收应付款存在金额，不能删除。")}));

    // With the second row, the j values and the d values each total 100 for steel. The same delete
    // then goes through, showing only the confirmation, and the group vanishes from tree and list.
    db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx (j, d, wldwid) VALUES (0, 100, ?)"),
            {QString::number(steel)});
    messenger.clear();
    ASSERT_TRUE(window.selectListItem(suppliers));
    child<QPushButton>(&window, "sButton4")->click();
    EXPECT_EQ(messenger.texts().size(), 1);
    QTreeWidget *tree = child<QTreeWidget>(&window, "tv_select_wldw");
    EXPECT_TRUE(tree->findItems(QStringLiteral("供应商"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    EXPECT_FALSE(texts(child<QTreeWidget>(&window, "lv_wldw")).contains(QStringLiteral("供应商")));
}

TEST_F(PartnerWindows, Search_ShowsTheHitCountAndKeepsTheConditions) {
    Tfmwldwsearch search(books, {}, nullptr);
    search.show();
    // The default search is by number, so an empty number box is refused with a prompt.
    child<QPushButton>(&search, "sButton1")->click();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("请输入往来单位编号")});

    child<QRadioButton>(&search, "rb_combined")->click();
    EXPECT_FALSE(child<QLineEdit>(&search, "edit_bh")->isEnabled());
    // Contact and address match by substring. "王立" hits both 王立 and 王立新, and "上海" hits both
    // Shanghai addresses, so the count label reads 2.
    child<QLineEdit>(&search, "edit_lxr")->setText(QStringLiteral("王立"));
    child<QLineEdit>(&search, "edit_lxdz")->setText(QStringLiteral("上海"));
    child<QPushButton>(&search, "sButton1")->click();
    ASSERT_TRUE(search.showingResults());
    EXPECT_EQ(child<QLabel>(&search, "lbl_count")->text(), QStringLiteral("记录总数：2"));
    EXPECT_EQ(child<QTableView>(&search, "sg_wldw")->model()->rowCount(), 2);

    // sButton5 leaves the results and goes back to the conditions, which keep their entered texts.
    child<QPushButton>(&search, "sButton5")->click();
    EXPECT_FALSE(search.showingResults());
    EXPECT_EQ(child<QLineEdit>(&search, "edit_lxr")->text(), QStringLiteral("王立"));
    // No address contains a literal %, and the expected no-hit message shows the character is not
    // treated as a match-all pattern.
    child<QLineEdit>(&search, "edit_lxdz")->setText(QStringLiteral("%"));
    messenger.clear();
    child<QPushButton>(&search, "sButton1")->click();
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("没有找到相应的往来单位记录")});
}

TEST_F(PartnerWindows, Search_DoubleClickHandsTheHitToThePickingPartnerWindow) {
    Tfmwldw window(books, {});
    showLoaded(window);
    // The window passed to the search receives the hit. A double-click accepts the search dialog
    // and also accepts the picker with the partner as its choice.
    Tfmwldwsearch search(books, {}, &window, &window);
    search.show();
    child<QLineEdit>(&search, "edit_bh")->setText(QStringLiteral("C10000002"));
    child<QPushButton>(&search, "sButton1")->click();
    auto *grid = child<QTableView>(&search, "sg_wldw");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 1));
    emit grid->doubleClicked(grid->model()->index(0, 1));

    EXPECT_EQ(search.result(), QDialog::Accepted);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const PartnerChoice chosen = window.choice();
    EXPECT_TRUE(chosen.accepted);
    EXPECT_EQ(chosen.id, steel);
}

TEST_F(PartnerWindows, SearchGrid_ColumnsFollowTheHeaderPanels) {
    Tfmwldwsearch search(books, {}, nullptr);
    search.show();
    child<QRadioButton>(&search, "rb_combined")->click();
    child<QPushButton>(&search, "sButton1")->click();
    ASSERT_TRUE(search.showingResults());
    auto *panels = child<HeaderPanels>(&search, "pnl_headers");
    auto *grid = child<QTableView>(&search, "sg_wldw");
    panels->setWidths({150, 120, 90, 100, 160});
    const QList<int> widths = panels->sizes();
    // Widths are read back from sizes() rather than the values set, because the panels may adjust
    // them. For example, with a first panel of 150 and a handle of 4, column 0 gets 152, column 2
    // gets its panel plus the handle, and column 4 gets its panel less 20.
    EXPECT_EQ(grid->columnWidth(0), widths[0] + panels->handleWidth() - 2);
    EXPECT_EQ(grid->columnWidth(2), widths[2] + panels->handleWidth());
    EXPECT_EQ(grid->columnWidth(4), widths[4] - 20);
}

TEST_F(PartnerWindows, Refusals_SystemGroupAndLedgerOfAGroup) {
    Tfmwldw window(books, {});
    window.setManagementMode(true);
    showLoaded(window);
    QTreeWidget *tree = child<QTreeWidget>(&window, "tv_select_wldw");
    // Group 22 is the book's group named 成交客户. Every action of its tree menu is triggered and must
    // be refused with the system-group text.
    ASSERT_TRUE(window.selectGroup(22));
    emit tree->customContextMenuRequested(QPoint(5, 5));
    QMenu *treeMenu = child<QMenu>(&window, "pm_tree");
    treeMenu->close();
    for (QAction *action : treeMenu->actions())
        action->trigger();

    ASSERT_TRUE(window.selectGroup(Root));
    ASSERT_TRUE(window.selectListItem(22));
    // Edit and delete on that group add two more refusals. The ledger button, with a group rather
    // than a partner selected, asks for a partner instead.
    child<QPushButton>(&window, "sButton3")->click();
    child<QPushButton>(&window, "sButton4")->click();
    child<QPushButton>(&window, "sButton6")->click();
    const QString system = QStringLiteral("系统默认分类,不能修改");
    EXPECT_EQ(messenger.texts(),
              (QStringList{system, system, system, system, QStringLiteral("请选择一个往来单位")}));
    // After all the refusals the group keeps its name, and no modal dialog is left open.
    EXPECT_EQ(PartnerBook(db).read(22)->fields.name, QStringLiteral("成交客户"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

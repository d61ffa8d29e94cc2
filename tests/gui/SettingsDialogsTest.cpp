/*
 * Tests the system settings dialog Tfmsystemsetup and the working-date dialog Tfmsetdate through
 * showSystemSettings and askWorkingDate, over books opened in a temporary home. Both dialogs run
 * modal, so each test first registers a whenModal handler that inspects and drives the dialog's
 * widgets by object name. Afterwards it checks what reached customer_coinfo, read through
 * company(), and the SettingsStore. The folder and picture choosers are static hooks the tests
 * replace. AppClock is fixed so the shown date and the date set can be compared.
 */
#include "settings/SettingsDialogs.h"
#include "books/Books.h"
#include "common/ScriptedMessenger.h"
#include "db/SettingsStore.h"
#include "platform/AppClock.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "settings/Tfmsystemsetup.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;

class SettingsDialogs : public ::testing::Test {
protected:
    // Points AppPaths at the temporary home before the books are opened there.
    void SetUp() override {
        AppPaths::setHome(home.path());
        books.open(home.path(), Config(home.path()));
    }
    void TearDown() override {
        // The choosers are static and the tests' lambdas capture locals by reference. They are
        // therefore replaced with ones returning an empty string before those locals go away.
        Tfmsystemsetup::setFolderChooser(
            [](QWidget *, const QString &, const QString &) { return QString(); });
        Tfmsystemsetup::setPictureChooser([](QWidget *) { return QString(); });
        books.close();
        AppPaths::setHome(QString());
        // Undoes any AppClock::fix the test made.
        AppClock::reset();
    }

    // A fresh SettingsStore over the open books on each call.
    SettingsStore store() { return SettingsStore(books.db()); }
    // Reads one customer_coinfo value by its cname, as text.
    QString company(const QString &name) {
        return books.db()
            .scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname=?"), {name})
            .toString();
    }
    void setCompany(const QString &name, const QString &value) {
        books.db().exec(QStringLiteral("UPDATE customer_coinfo SET cval=? WHERE cname=?"), {value, name});
    }

    // Members are built in declaration order, so home exists before books and messenger and is
    // destroyed after them.
    test::TestHome home;
    Books books;
    ScriptedMessenger messenger;
};

} // namespace

TEST_F(SettingsDialogs, SystemSettings_ShowsTheStoredValuesAndEscLeavesThemAsTheyWere) {
    setCompany(QStringLiteral("公司名称"), QStringLiteral("星河贸易"));
    setCompany(QStringLiteral("电话"), QStringLiteral("010-1234"));
    store().setValue(QStringLiteral("backuppath"), QStringLiteral("/srv/bak/"));
    store().setValue(QStringLiteral("compresslevel"), QStringLiteral("1"));
    store().setValue(QStringLiteral("ysksx"), QStringLiteral("1250.50"));

    // Checks the shown values: compresslevel 1 appears as 最低 in cb_compress, the unset payable
    // limit as 0.00, and cb_itdate unticked. Escape then closes the dialog.
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [](QWidget *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Tfmsystemsetup"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("系统设置"));
        EXPECT_EQ(child<QLineEdit>(dialog, "edit_coname")->text(), QStringLiteral("星河贸易"));
        EXPECT_EQ(child<QLineEdit>(dialog, "edit_tel")->text(), QStringLiteral("010-1234"));
        EXPECT_EQ(child<QLineEdit>(dialog, "edit_backupfile")->text(), QStringLiteral("/srv/bak/"));
        EXPECT_EQ(child<QComboBox>(dialog, "cb_compress")->currentText(), QStringLiteral("最低"));
        EXPECT_EQ(child<QLineEdit>(dialog, "edit_ysksx")->text(), QStringLiteral("1250.50"));
        EXPECT_EQ(child<QLineEdit>(dialog, "edit_yfksx")->text(), QStringLiteral("0.00"));
        EXPECT_FALSE(child<QCheckBox>(dialog, "cb_itdate")->isChecked());
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
    });
    showSystemSettings(books, nullptr);

    EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join('|').toStdString();
    EXPECT_EQ(company(QStringLiteral("公司名称")), QStringLiteral("星河贸易"));
    EXPECT_EQ(company(QStringLiteral("地址")), QString());
    EXPECT_EQ(store().value(QStringLiteral("backuppath")), QStringLiteral("/srv/bak/"));
    EXPECT_EQ(store().value(QStringLiteral("compresslevel")), QStringLiteral("1"));
    EXPECT_EQ(store().value(QStringLiteral("ysksx")), QStringLiteral("1250.50"));
    EXPECT_EQ(store().value(QStringLiteral("yfksx")), QStringLiteral("0.00"));
}

TEST_F(SettingsDialogs, SystemSettings_TicksAreWrittenAtOnceAndEditsWhenTheWindowCloses) {
    // Clicking cb_itdate and cb_trans stores internetdatetime and logo_trans at once. The company
    // name edit reaches customer_coinfo only when the dialog closes, even by close().
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [this](QWidget *dialog) {
        child<QCheckBox>(dialog, "cb_itdate")->click();
        child<QCheckBox>(dialog, "cb_trans")->click();
        child<QLineEdit>(dialog, "edit_coname")->setText(QStringLiteral("新公司"));
        EXPECT_EQ(store().value(QStringLiteral("internetdatetime")), QStringLiteral("1"));
        EXPECT_EQ(store().value(QStringLiteral("logo_trans")), QStringLiteral("1"));
        EXPECT_EQ(company(QStringLiteral("公司名称")), QString()) << "only the ticks are written at once";
        dialog->close();
    });
    showSystemSettings(books, nullptr);
    EXPECT_EQ(company(QStringLiteral("公司名称")), QStringLiteral("新公司"));
    EXPECT_EQ(store().value(QStringLiteral("internetdatetime")), QStringLiteral("1"));

    // A second click unticks the box and writes 0 at once, and btn_ok closes without any message.
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [this](QWidget *dialog) {
        child<QCheckBox>(dialog, "cb_itdate")->click();
        EXPECT_EQ(store().value(QStringLiteral("internetdatetime")), QStringLiteral("0"));
        QTest::mouseClick(child<QPushButton>(dialog, "btn_ok"), Qt::LeftButton);
    });
    showSystemSettings(books, nullptr);
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(SettingsDialogs, SystemSettings_LimitThatIsNotAnAmountKeepsTheWindowOpen) {
    bool stayedOpen = false;
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [&](QWidget *dialog) {
        QLineEdit *receivable = child<QLineEdit>(dialog, "edit_ysksx");
        child<QLineEdit>(dialog, "edit_coname")->setText(QStringLiteral("新公司"));
        // 1.2.3 is not an amount. Escape and close() are each refused with a message, the dialog
        // stays visible, and focus goes to the receivable field.
        receivable->setText(QStringLiteral("1.2.3"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        dialog->close();
        stayedOpen = dialog->isVisible();
        EXPECT_EQ(dialog->focusWidget(), receivable);
        // Once corrected, btn_ok closes and stores 12.5 as 12.50 together with the new company
        // name.
        receivable->setText(QStringLiteral("12.5"));
        QTest::mouseClick(child<QPushButton>(dialog, "btn_ok"), Qt::LeftButton);
    });
    showSystemSettings(books, nullptr);

    EXPECT_TRUE(stayedOpen);
    // Two messages, one for Escape and one for close(); the first starts with 应收款上限.
    ASSERT_EQ(messenger.texts().size(), 2);
    EXPECT_TRUE(messenger.texts().at(0).startsWith(QStringLiteral("应收款上限")))
        << messenger.texts().at(0).toStdString();
    EXPECT_EQ(store().value(QStringLiteral("ysksx")), QStringLiteral("12.50"));
    EXPECT_EQ(company(QStringLiteral("公司名称")), QStringLiteral("新公司"));
}

TEST_F(SettingsDialogs, SystemSettings_BrowseDisablesTheWindowAndAddsTheFinalSeparator) {
    QStringList answers{QStringLiteral("/srv/backup"), QString()};
    QList<bool> enabledWhileChoosing;
    QString title;
    // Records whether the dialog's window was enabled when the chooser ran. It returns the queued
    // answers in turn: a folder, then an empty string as for a cancel.
    Tfmsystemsetup::setFolderChooser([&](QWidget *parent, const QString &caption, const QString &) {
        enabledWhileChoosing << parent->window()->isEnabled();
        title = caption;
        return answers.takeFirst();
    });
    QString afterChoice;
    QString afterCancel;
    bool enabledAfter = false;
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [&](QWidget *dialog) {
        auto *browse = dialog->findChild<QWidget *>(QStringLiteral("btn_browse"));
        QTest::mouseClick(browse, Qt::LeftButton);
        // The chosen folder gains a final '/', so /srv/backup becomes /srv/backup/.
        afterChoice = child<QLineEdit>(dialog, "edit_backupfile")->text();
        QTest::mouseClick(browse, Qt::LeftButton);
        // An empty answer leaves the field as it was.
        afterCancel = child<QLineEdit>(dialog, "edit_backupfile")->text();
        enabledAfter = dialog->isEnabled();
        dialog->close();
    });
    showSystemSettings(books, nullptr);

    // Disabled during both choices and enabled again after; the field's value is stored when the
    // dialog closes.
    EXPECT_EQ(enabledWhileChoosing, (QList<bool>{false, false}));
    EXPECT_TRUE(enabledAfter);
    EXPECT_EQ(title, QStringLiteral("浏览文件夹"));
    EXPECT_EQ(afterChoice, QStringLiteral("/srv/backup/"));
    EXPECT_EQ(afterCancel, QStringLiteral("/srv/backup/"));
    EXPECT_EQ(store().value(QStringLiteral("backuppath")), QStringLiteral("/srv/backup/"));
}

TEST_F(SettingsDialogs, SystemSettings_LogoThatDoesNotLoadIsRefusedAndAGoodOneShown) {
    test::TempDir pictures;
    const QString broken = pictures.filePath(QStringLiteral("broken.png"));
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    const QString good = pictures.filePath(QStringLiteral("good.png"));
    // A 250 by 110 picture, which the logo box shows at 125 by 55.
    QImage picture(250, 110, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(good));

    QStringList answers{broken, good};
    Tfmsystemsetup::setPictureChooser([&](QWidget *) { return answers.takeFirst(); });
    QString extAfterBroken;
    QSize shownSize;
    test::whenModal(QStringLiteral("Tfmsystemsetup"), [&](QWidget *dialog) {
        QTest::mouseClick(child<QPushButton>(dialog, "btn_logo"), Qt::LeftButton);
        // A picture that fails to load gives one message and leaves logo_ext unset; the good one
        // then stores .png.
        extAfterBroken = store().value(QStringLiteral("logo_ext"));
        QTest::mouseClick(child<QPushButton>(dialog, "btn_logo"), Qt::LeftButton);
        shownSize = child<QLabel>(dialog, "img_logo")->pixmap().size();
        dialog->close();
    });
    showSystemSettings(books, nullptr);

    ASSERT_EQ(messenger.texts().size(), 1);
    EXPECT_TRUE(messenger.texts().at(0).contains(QStringLiteral("无法载入图片文件")));
    EXPECT_EQ(extAfterBroken, QString());
    EXPECT_EQ(store().value(QStringLiteral("logo_ext")), QStringLiteral(".png"));
    EXPECT_EQ(shownSize, QSize(125, 55)) << "scaled into the logo box";
}

TEST_F(SettingsDialogs, WorkingDate_RefusesAnInvalidDateHoweverItIsClosed) {
    // Fixing the clock sets what the dialog shows, 2026-3-7 without leading zeros. Its time of day
    // survives when a new date is accepted.
    AppClock::fix(QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30)));
    bool openAfterEsc = false;
    bool openAfterCloseBox = false;
    test::whenModal(QStringLiteral("Tfmsetdate"), [&](QWidget *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Tfmsetdate"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("日期设置"));
        QLineEdit *date = child<QLineEdit>(dialog, "edit_date");
        EXPECT_EQ(date->text(), QStringLiteral("2026-3-7"));
        EXPECT_EQ(child<QLabel>(dialog, "lbl_year")->text(), QStringLiteral("2026"));
        EXPECT_EQ(child<QLabel>(dialog, "lbl_month")->text(), QStringLiteral("三月"));
        EXPECT_EQ(child<QLabel>(dialog, "lbl_day")->text(), QStringLiteral("7"));
        EXPECT_EQ(dialog->focusWidget(), child<QPushButton>(dialog, "btn_ok"));

        // Editing the text updates the month and day labels at once.
        date->setText(QStringLiteral("2026-12-25"));
        EXPECT_EQ(child<QLabel>(dialog, "lbl_month")->text(), QStringLiteral("十二月"));
        EXPECT_EQ(child<QLabel>(dialog, "lbl_day")->text(), QStringLiteral("25"));

        // February 30 is not a date. Escape, the close box and btn_ok are each refused with
        // 日期格式不正确。, three messages in all, and the dialog stays open.
        date->setText(QStringLiteral("2026-2-30"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        openAfterEsc = dialog->isVisible();
        dialog->close();
        openAfterCloseBox = dialog->isVisible();
        QTest::mouseClick(child<QPushButton>(dialog, "btn_ok"), Qt::LeftButton);
        date->setText(QStringLiteral("2026-4-1"));
        // A valid date then closes the dialog and moves AppClock to 2026-04-01 while keeping
        // 10:20:30.
        QTest::mouseClick(child<QPushButton>(dialog, "btn_ok"), Qt::LeftButton);
    });
    askWorkingDate(nullptr, false);

    EXPECT_TRUE(openAfterEsc);
    EXPECT_TRUE(openAfterCloseBox);
    EXPECT_EQ(messenger.texts(), QStringList(3, QStringLiteral("日期格式不正确。")));
    EXPECT_EQ(AppClock::now(), QDateTime(QDate(2026, 4, 1), QTime(10, 20, 30)));
}

TEST_F(SettingsDialogs, WorkingDate_NetworkLinesOnlyAfterAFailedInternetTime) {
    // The second argument of askWorkingDate says whether internet time was tried and failed; only
    // then are the lbl_net lines created.
    for (const bool tried : {false, true}) {
        SCOPED_TRACE(tried);
        test::whenModal(QStringLiteral("Tfmsetdate"), [tried](QWidget *dialog) {
            EXPECT_EQ(child<QLabel>(dialog, "lbl_tip1")->text(),
                      QStringLiteral("准确的设置日期时间能够有效的帮助您管理好各项工作"));
            EXPECT_EQ(child<QLabel>(dialog, "lbl_tip2")->text(), QStringLiteral("记录。"));
            const auto *net = dialog->findChild<QLabel *>(QStringLiteral("lbl_net1"));
            EXPECT_EQ(net != nullptr, tried);
            if (net) {
                EXPECT_EQ(net->text(), QStringLiteral("可能由于网络的原因，软件无法正常的完成与Internet"));
                EXPECT_EQ(child<QLabel>(dialog, "lbl_net3")->text(), QStringLiteral("定系统的日期与时间。"));
            }
            // Escape with the date unchanged is accepted, so no message and the same clock.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        });
        AppClock::fix(QDateTime(QDate(2026, 3, 7), QTime(8, 0)));
        askWorkingDate(nullptr, tried);
        EXPECT_EQ(AppClock::now(), QDateTime(QDate(2026, 3, 7), QTime(8, 0))) << "unchanged date confirmed";
    }
    EXPECT_TRUE(messenger.texts().isEmpty());
}

/*
 * Exercises the backup, restore, rebuild and maintenance windows through the datacare entry points
 * and the main window, answering each modal window with a whenModal handler queued before the call
 * that opens it. The DataCareWindows fixture points AppPaths at a TestHome, opens the books there
 * as the admin, and keeps a separate temporary folder for backups. TearDown closes the books,
 * clears the backup file asker and resets the path. Results are judged by returned flags, the
 * archive file on disk, the stored backuppath setting, the customer_lc voucher count and the
 * ScriptedMessenger texts.
 */
#include "datacare/DataCareWindows.h"
#include "books/Books.h"
#include "common/ScriptedMessenger.h"
#include "datacare/BackupFileDialog.h"
#include "datacare/BackupService.h"
#include "datacare/RestoreService.h"
#include "datacare/Tfmseldir.h"
#include "db/SettingsStore.h"
#include "mainwindow/Tmainform.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"
#include "support/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using test::child;
using test::click;

// The password check of the dangerous operations, passed with the super user's password.
void passPasswordCheck() {
    // Must be called before the operation that asks for the password, because the check appears
    // modally once that operation starts.
    test::whenModal(QStringLiteral("Tfmpwver"), [](QWidget *check) {
        child<QLineEdit>(check, "edit_pw")->setText(Config().defaultAdminPassword());
        click(check, "sButton1");
    });
}

class DataCareWindows : public ::testing::Test {
protected:
    // AppPaths has to point at the test home before the books open there.
    void SetUp() override {
        AppPaths::setHome(home.path());
        books.open(home.path(), Config(home.path()));
        books.session().begin({QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    }
    void TearDown() override {
        BackupFileDialog::setAsker({});
        books.close();
        AppPaths::setHome(QString());
    }
    // Built fresh on each call over the open books' database, so it always reads the current
    // stored values.
    SettingsStore settings() { return SettingsStore(books.db()); }
    // The path where BackupService writes its archive, under its fixed ArchiveName, inside the
    // backups folder.
    QString archive() const { return QDir(backups.path()).filePath(BackupService::ArchiveName); }
    int vouchers() { return books.db().scalar(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(); }
    // Adds one voucher row, so a later restore or rebuild that removes it shows up as a drop in
    // vouchers().
    void registerVoucher() {
        books.db().exec(QStringLiteral("INSERT INTO customer_lc(日期, 单据编号, 单据类型, pro) "
                                       "VALUES('2026-01-05', 'SK20260105001', '收款单', 'zs')"));
    }

    // Declared before books so the home folder outlives the books that use it, since members are
    // destroyed in reverse order.
    test::TestHome home;
    test::TempDir backups;
    Books books;
    ScriptedMessenger messenger;
};

} // namespace

// With a folder already stored, sBitBtn2 writes the archive there and lets closing go ahead
// without any message. The stored path comes back with a trailing slash, though it was saved
// without one.
TEST_F(DataCareWindows, CloseBackup_BacksUpIntoTheStoredFolderAndLetsTheProgramClose) {
    settings().setValue(QStringLiteral("backuppath"), backups.path());
    test::whenModal(QStringLiteral("Tfmbackup"), [](QWidget *window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("在关闭前备份数据"));
        click(window, "sBitBtn2");
    });
    EXPECT_TRUE(datacare::confirmCloseWithBackup(books, nullptr));
    EXPECT_TRUE(QFileInfo::exists(archive()));
    EXPECT_EQ(settings().value(QStringLiteral("backuppath")), backups.path() + QLatin1Char('/'));
    EXPECT_TRUE(messenger.texts().isEmpty()) << messenger.texts().join('|').toStdString();
}

// With no stored folder, sBitBtn2 opens the Tfmseldir picker. Cancelling it shows
// InvalidFolderMessage and leaves the backup window visible and enabled. The second picker handler
// is registered inside the first handler, before the second press, because it must wait for the
// picker that press opens.
TEST_F(DataCareWindows, CloseBackup_CancelledPickerKeepsTheThreeChoicesAndCancelKeepsTheProgram) {
    test::whenModal(QStringLiteral("Tfmbackup"), [this](QWidget *window) {
        test::whenModal(QStringLiteral("Tfmseldir"), [](QWidget *picker) { click(picker, "sButton2"); });
        click(window, "sBitBtn2");
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(messenger.texts(), QStringList{BackupService::InvalidFolderMessage});
        // The picker again, this time with a folder.
        test::whenModal(QStringLiteral("Tfmseldir"), [this](QWidget *picker) {
            static_cast<Tfmseldir *>(picker)->setFolder(backups.path());
            click(picker, "sButton1");
        });
        click(window, "sBitBtn2");
    });
    EXPECT_TRUE(datacare::confirmCloseWithBackup(books, nullptr));
    EXPECT_TRUE(QFileInfo::exists(archive()));

    // sBitBtn4 keeps the program running and the call returns false; sBitBtn3 returns true.
    test::whenModal(QStringLiteral("Tfmbackup"), [](QWidget *window) { click(window, "sBitBtn4"); });
    EXPECT_FALSE(datacare::confirmCloseWithBackup(books, nullptr));
    test::whenModal(QStringLiteral("Tfmbackup"), [](QWidget *window) { click(window, "sBitBtn3"); });
    EXPECT_TRUE(datacare::confirmCloseWithBackup(books, nullptr));
}

// The backup runs as soon as the window is shown, so no modal handler is needed, and it reports
// DoneMessage.
TEST_F(DataCareWindows, ManualBackup_RunsOnShowAndSaysSo) {
    settings().setValue(QStringLiteral("backuppath"), backups.path() + QLatin1Char('/'));
    datacare::backUp(books, nullptr);
    EXPECT_EQ(messenger.texts(), QStringList{BackupService::DoneMessage});
    EXPECT_TRUE(QFileInfo::exists(archive()));
}

// The archive is taken before the voucher is added, so an empty customer_lc afterwards shows that
// the archive's books replaced the current ones. The confirmation question is accepted because no
// answer is queued.
TEST_F(DataCareWindows, Restore_ShowsTheStoredArchiveAndPutsItsBooksBack) {
    settings().setValue(QStringLiteral("backuppath"), backups.path());
    ASSERT_TRUE(BackupService(books).backup(backups.path()).ok());
    registerVoucher();

    passPasswordCheck();
    test::whenModal(QStringLiteral("Tfmrecurrency"), [this](QWidget *window) {
        EXPECT_EQ(child<QLineEdit>(window, "edit_backupfile")->text(), archive());
        EXPECT_TRUE(child<QLabel>(window, "Label1")->text().startsWith(QStringLiteral("数据备份日期：")));
        click(window, "sButton2");
    });
    EXPECT_TRUE(datacare::openRestore(books, nullptr));
    EXPECT_EQ(messenger.texts(), (QStringList{RestoreService::ConfirmQuestion, RestoreService::DoneMessage}));
    EXPECT_EQ(vouchers(), 0);
}

// A copy of the archive has its modification time set back to a known moment, so the date label
// can be checked exactly.
TEST_F(DataCareWindows, Restore_TheChooserFillsInTheArchiveAndItsDate) {
    ASSERT_TRUE(BackupService(books).backup(backups.path()).ok());
    const QString older = QDir(backups.path()).filePath(QStringLiteral("older.bak"));
    ASSERT_TRUE(QFile::copy(archive(), older));
    QFile copy(older);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        copy.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime));
    copy.close();

    QStringList offered;
    QStringList answers = {QString(), older};
    // Answers are taken in order: first an empty string, a cancel that leaves the field unchanged,
    // then the older file. Both calls are offered the stored archive, because the second call
    // happens before its answer replaces the field.
    BackupFileDialog::setAsker([&](QWidget *, const QString &current) {
        offered << current;
        return answers.takeFirst();
    });
    test::whenModal(QStringLiteral("Tfmrecurrency"), [&](QWidget *window) {
        click(window, "sButton1"); // cancelled
        EXPECT_EQ(child<QLineEdit>(window, "edit_backupfile")->text(), archive());
        click(window, "sButton1");
        EXPECT_EQ(child<QLineEdit>(window, "edit_backupfile")->text(), older);
        // Month and day are unpadded while the time is padded: 2020-01-02 03:04:05 shows as
        // 2020-1-2 03:04:05.
        EXPECT_EQ(child<QLabel>(window, "Label1")->text(), QStringLiteral("数据备份日期：2020-1-2 03:04:05"));
        click(window, "sButton3");
    });
    EXPECT_FALSE(datacare::openRestore(books, nullptr));
    EXPECT_EQ(offered, (QStringList{archive(), archive()}));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

// No archive exists in this case, so Label1 shows its caption without a date. An empty field gives
// NoFileMessage, and a path to a file that does not exist gives FileMissingMessage; the window
// stays open after both.
TEST_F(DataCareWindows, Restore_RefusalsLeaveTheWindowOpen) {
    test::whenModal(QStringLiteral("Tfmrecurrency"), [this](QWidget *window) {
        EXPECT_EQ(child<QLabel>(window, "Label1")->text(), QStringLiteral("数据备份时间："));
        child<QLineEdit>(window, "edit_backupfile")->clear();
        click(window, "sButton2");
        child<QLineEdit>(window, "edit_backupfile")->setText(archive());
        click(window, "sButton2");
        EXPECT_TRUE(window->isVisible());
        click(window, "sButton3");
    });
    EXPECT_FALSE(datacare::openRestore(books, nullptr));
    EXPECT_EQ(messenger.texts(),
              (QStringList{RestoreService::NoFileMessage, RestoreService::FileMissingMessage}));
}

// A second Books open on the same home holds the lock, so restore and rebuild each show only
// BooksLock::InUseMessage and the voucher survives. No password answer is queued because neither
// operation gets that far.
TEST_F(DataCareWindows, RestoreAndRebuild_RefuseBeforeAskingWhileAnotherProgramHoldsTheBooks) {
    ASSERT_TRUE(BackupService(books).backup(backups.path()).ok());
    registerVoucher();
    // Holds the lock until it is destroyed at the end of the test.
    Books other;
    other.open(home.path(), Config(home.path()));
    test::whenModal(QStringLiteral("Tfmrecurrency"), [this](QWidget *window) {
        child<QLineEdit>(window, "edit_backupfile")->setText(archive());
        click(window, "sButton2");
        EXPECT_TRUE(window->isVisible());
        click(window, "sButton3");
    });
    EXPECT_FALSE(datacare::openRestore(books, nullptr));
    test::whenModal(QStringLiteral("Tfmrecreate"), [](QWidget *window) {
        click(window, "sButton1");
        click(window, "sButton2");
    });
    datacare::openRebuild(books, nullptr);
    EXPECT_EQ(messenger.texts(), (QStringList{BooksLock::InUseMessage, BooksLock::InUseMessage}));
    EXPECT_EQ(vouchers(), 1);
}

// The three hidden checkboxes cannot be ticked. Ticking cb_khzl keeps the inserted customer_wldw
// row marked det, while the voucher is removed.
TEST_F(DataCareWindows, Rebuild_AsksThenEmptiesTheBooksKeepingTheTickedData) {
    registerVoucher();
    books.db().exec(
        QStringLiteral("INSERT INTO customer_wldw(parentid, pro, 单位名称) VALUES('22', 'det', '甲公司')"));
    passPasswordCheck();
    test::whenModal(QStringLiteral("Tfmrecreate"), [](QWidget *window) {
        for (const char *hidden : {"cb_spdq", "cb_kcsp", "cb_gdzc"})
            EXPECT_TRUE(child<QCheckBox>(window, hidden)->isHidden()) << hidden;
        child<QCheckBox>(window, "cb_khzl")->setChecked(true);
        click(window, "sButton1");
    });
    EXPECT_TRUE(datacare::openRebuild(books, nullptr));
    EXPECT_EQ(messenger.texts(), (QStringList{QStringLiteral("确定要重建吗？"),
                                              QStringLiteral("系统重建完成，程序即将关闭，请重新打开。")}));
    EXPECT_EQ(vouchers(), 0);
    EXPECT_EQ(books.db().scalar(QStringLiteral("SELECT count(*) FROM customer_wldw WHERE pro='det'")).toInt(),
              1);

    messenger.clear();
    // The second run declines the question, so sButton1 leaves the voucher in place and sButton2
    // closes the window with a false result.
    messenger.queueAsk(false);
    registerVoucher();
    test::whenModal(QStringLiteral("Tfmrecreate"), [](QWidget *window) {
        click(window, "sButton1");
        click(window, "sButton2");
    });
    EXPECT_FALSE(datacare::openRebuild(books, nullptr));
    EXPECT_EQ(vouchers(), 1);
}

TEST_F(DataCareWindows, Maintenance_CompactsAndSaysSo) {
    test::whenModal(QStringLiteral("Tfmdataopt"), [](QWidget *window) { click(window, "sButton1"); });
    datacare::openMaintenance(books, nullptr);
    EXPECT_EQ(messenger.texts(), QStringList{QStringLiteral("数据维护工作已经完成。")});
    EXPECT_TRUE(books.isOpen());
}

// Closing the main window offers the backup window each time. sBitBtn4 cancels the close, and the
// next close asks again.
TEST_F(DataCareWindows, MainWindow_CancelledCloseKeepsTheProgramAndAsksAgainNextTime) {
    StartupFacts facts;
    facts.dateConfirmed = true;
    Tmainform window(books, facts);
    window.show();
    test::whenModal(QStringLiteral("Tfmbackup"), [](QWidget *backup) { click(backup, "sBitBtn4"); });
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    test::whenModal(QStringLiteral("Tfmbackup"), [](QWidget *backup) { click(backup, "sBitBtn3"); });
    EXPECT_TRUE(window.close());
}

// The data file is deleted after the backup, and the main window starts with facts.restricted set.
// The close-backup hook fails the test if it is ever called.
TEST_F(DataCareWindows, MainWindow_RestoresFromTheRestrictedStartThenClosesToStartAgain) {
    registerVoucher();
    ASSERT_TRUE(BackupService(books).backup(backups.path()).ok());
    books.close();
    ASSERT_TRUE(QFile::remove(home.filePath(QStringLiteral("data/data.dat"))));

    StartupFacts facts;
    facts.restricted = true;
    Tmainform window(books, facts);
    window.setCloseBackup([](QWidget *) {
        ADD_FAILURE() << "no backup is offered without books";
        return true;
    });
    window.show();
    test::whenModal(QStringLiteral("Tfmrecurrency"), [this](QWidget *restore) {
        child<QLineEdit>(restore, "edit_backupfile")->setText(archive());
        click(restore, "sButton2");
    });
    // Restoring from the menu action marks the window to restart on exit and makes it close
    // itself. QTRY_VERIFY keeps the event loop running until the window is hidden or the macro's
    // timeout passes.
    window.findChild<QAction *>(QStringLiteral("mi_restore"))->trigger();
    EXPECT_EQ(messenger.texts(), (QStringList{RestoreService::ConfirmQuestion, RestoreService::DoneMessage}));
    EXPECT_TRUE(window.restartOnExit());
    QTRY_VERIFY(!window.isVisible());
    // Starting this test program again is not what the test wants.
    window.setRestartOnExit(false);

    // Reopening the restored books finds the one voucher that the archive held.
    books.open(home.path(), Config(home.path()));
    EXPECT_EQ(vouchers(), 1);
}

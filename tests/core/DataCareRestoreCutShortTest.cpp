/*
 * Tests that a restore killed part-way is finished or undone by `RestoreService::recover` at the
 * next start. The main test launches this test binary again as a second process. That process runs
 * the `RestoreKilled` test, which takes the books' folder, the archive and a step number from
 * environment variables and kills itself with SIGKILL when the restore reaches that step. Back in
 * the first process, `recover` must leave either the current books or the backed-up ones, with no
 * scratch folders left. A last test checks that leftovers of killed checks, restores and backups
 * are removed.
 */
#include "DataCareFixture.h"
#include "datacare/RestoreService.h"
#include "support/FileModes.h"
#include "support/SecondProcess.h"

#include <csignal>

using namespace ledgora;

namespace {

// These variables carry the parameters from the main test to the second process; an empty home
// makes that test skip.
const char *HomeVariable = "LEDGORA_TEST_RESTORE_HOME";
const char *ArchiveVariable = "LEDGORA_TEST_RESTORE_ARCHIVE";
const char *StepVariable = "LEDGORA_TEST_RESTORE_STEP";

void registerVoucher(Database &db, const QString &number) {
    db.exec(
        QStringLiteral(
            "INSERT INTO customer_lc(日期, 单据编号, 单据类型, pro) VALUES('2026-01-05', ?, '收款单', 'zs')"),
        {number});
}

// Opens the books in `home` afresh and dumps them, so the result reflects the files on disk.
QString dumpOf(const QString &home) {
    Books books;
    books.open(home, Config(home));
    return test::dumpBooks(books.db());
}

} // namespace

// Run only as the second process of the test below: restores and is killed at the given step.
TEST(RestoreKilled, RestoresUntilKilledAtTheGivenStep) {
    const QString home = qEnvironmentVariable(HomeVariable);
    if (home.isEmpty())
        GTEST_SKIP() << "runs as the second process of another test";
    const int stop = qEnvironmentVariableIntValue(StepVariable);
    // The hook is called with each step the restore reaches and kills the process without any
    // cleanup at the chosen one.
    RestoreService::setStepHook([stop](RestoreService::Step step) {
        if (static_cast<int>(step) == stop)
            ::raise(SIGKILL);
    });
    Books books;
    books.open(home, Config(home));
    const Outcome done =
        RestoreService(home, Config(home)).restore(qEnvironmentVariable(ArchiveVariable), &books);
    // Reached only if the restore returns, which means the chosen step was never hit.
    ADD_FAILURE() << "not killed: " << done.message.toStdString();
}

TEST(RestoreCutShort, TheNextStartFinishesOrUndoesARestoreKilledAtAnyStep) {
    using Step = RestoreService::Step;
    // Steps are compared with < below, so their declared order matters: before OldAside the old
    // folder is still in place.
    for (const Step step : {Step::Extracted, Step::Marked, Step::OldAside, Step::NewIn}) {
        SCOPED_TRACE(static_cast<int>(step));
        test::TestHome home;
        test::TempDir backups;
        const Config config(home.path());
        QString backedUp;
        {
            Books books;
            books.open(home.path(), config);
            registerVoucher(books.db(), QStringLiteral("SK20260105001"));
            backedUp = test::dumpBooks(books.db());
            ASSERT_TRUE(BackupService(books).backup(backups.path()).ok());
            registerVoucher(books.db(), QStringLiteral("SK20260105002"));
        }
        // The books as they are before the restore: both vouchers, unlike `backedUp`, which has
        // only the first.
        const QString current = dumpOf(home.path());

        test::SecondProcess restore(
            QStringLiteral("RestoreKilled.RestoresUntilKilledAtTheGivenStep"),
            {{QString::fromLatin1(HomeVariable), home.path()},
             {QString::fromLatin1(ArchiveVariable),
              QDir(backups.path()).filePath(BackupService::ArchiveName)},
             {QString::fromLatin1(StepVariable), QString::number(static_cast<int>(step))}});
        ASSERT_TRUE(restore.finish());
        // A crash exit shows the kill happened rather than a normal return.
        ASSERT_EQ(restore.exitStatus(), QProcess::CrashExit);

        RestoreService::recover(home.path());
        const QDir dir(home.path());
        // Killed before OldAside, recovery keeps the current books; from OldAside on, it completes
        // the restore.
        EXPECT_EQ(dumpOf(home.path()), step < Step::OldAside ? current : backedUp);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("data.restoring"))));
        EXPECT_TRUE(
            dir.entryList({QStringLiteral(".restore-check-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
        if (step >= Step::OldAside) {
            // Once the backup's folder is in place after recovery, it must carry owner-only
            // permissions.
            EXPECT_EQ(test::modeOf(dir.filePath(QStringLiteral("data"))), 0700);
        }
    }
}

TEST(RestoreCutShort, LeftoversOfKilledChecksAndBackupsAreRemoved) {
    test::TestHome home;
    const QDir dir(home.path());
    // The numbered check folder and data.restoring stand in for what killed runs leave behind.
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".restore-check-123456/data")));
    ASSERT_TRUE(dir.mkpath(QStringLiteral("data.restoring/data")));
    RestoreService::recover(home.path());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral(".restore-check-123456"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("data.restoring"))));
    // Recovery must not touch the live data folder while clearing leftovers.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("data/data.dat"))));

    // A backup killed while writing leaves the engine's temporary file beside the archive.
    test::TempDir backups;
    const QString left = QDir(backups.path()).filePath(QStringLiteral(".backup.bak.part.a1B2c3"));
    QFile file(left);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("partial");
    file.close();
    Books books;
    books.open(home.path(), Config(home.path()));
    // Taking a backup clears the stale partial file from the backup folder.
    ASSERT_TRUE(BackupService(books).backup(backups.path()).ok());
    EXPECT_FALSE(QFileInfo::exists(left));
}

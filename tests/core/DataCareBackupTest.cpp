/*
 * Tests BackupService on the DataCareBooks fixture. Each backup is written as one
 * password-protected archive into a folder and replaces the previous one. archivedBooks extracts
 * an archive with the configured backup password and opens its copy of the main books with the
 * database key, so tests can inspect what was saved. The tests check that the archive holds the
 * latest commit and no journal files, and that the folder is stored with a trailing separator.
 * They also check that the archive is unreadable without its password, that a missing folder is
 * refused, and that a failed write leaves the previous archive byte for byte.
 */
#include "DataCareFixture.h"
#include "archive/ZipArchive.h"
#include "db/SettingsStore.h"

#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

using namespace ledgora;

namespace {

class Backup : public test::DataCareBooks {};

// Opens the archive's copy of the main books.
std::unique_ptr<Database> archivedBooks(const QString &archive, const Config &config, QTemporaryDir &into) {
    // Extracts every entry into the temporary folder; the data/ prefix inside the archive becomes
    // a subfolder there.
    ZipArchive::extractAll(archive, config.backupPassword(), into.path());
    return std::make_unique<Database>(into.filePath(QStringLiteral("data/data.dat")), config.databaseKey());
}

} // namespace

TEST_F(Backup, HoldsTheVoucherCommittedJustBeforeAndNoJournalFiles) {
    registerVoucher(QStringLiteral("SK20260105001"));
    // The voucher is still only in the write-ahead log, so the backup must bring it into the
    // archived file.
    ASSERT_GT(QFileInfo(db().path() + QStringLiteral("-wal")).size(), 0) << "the write is still in the log";

    int lastPercent = -1;
    const Outcome done =
        BackupService(books()).backup(backups.path(), [&](int percent) { lastPercent = percent; });
    ASSERT_TRUE(done.ok()) << done.message.toStdString();
    // The last progress report must be 100.
    EXPECT_EQ(lastPercent, 100);

    const QStringList names = ZipArchive::names(archive());
    EXPECT_TRUE(names.contains(QStringLiteral("data/data.dat")));
    EXPECT_TRUE(names.contains(QStringLiteral("data/sdata.dat")));
    EXPECT_TRUE(names.contains(QStringLiteral("data/interface.rez")));
    // No -wal or -shm file may be archived, since the copy must be complete in data.dat alone.
    for (const QString &name : names)
        EXPECT_FALSE(name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")))
            << name.toStdString();

    QTemporaryDir out;
    auto copy = archivedBooks(archive(), config, out);
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT count(*) FROM customer_lc WHERE 单据编号='SK20260105001'"))
                  .toInt(),
              1);
    // The books stay usable after the backup.
    registerVoucher(QStringLiteral("SK20260105002"));
}

TEST_F(Backup, StoresTheFolderWithItsSeparatorAndReplacesThePreviousBackup) {
    const QString folder = backups.path();
    // The folder arrives without a trailing separator, so the one stored must be added by the
    // service.
    ASSERT_FALSE(folder.endsWith(QLatin1Char('/')));
    ASSERT_TRUE(takeBackup().ok());
    EXPECT_EQ(SettingsStore(db()).value(QStringLiteral("backuppath")), folder + QLatin1Char('/'));
    EXPECT_EQ(BackupService(books()).storedFolder(), folder + QLatin1Char('/'));

    registerVoucher(QStringLiteral("SK20260105009"));
    ASSERT_TRUE(takeBackup().ok());
    QTemporaryDir out;
    auto copy = archivedBooks(archive(), config, out);
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(), 1);
    // Only the one archive name is left in the folder; hidden files are listed too, so no
    // temporary file may remain.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{BackupService::ArchiveName});
}

TEST_F(Backup, ArchiveCannotBeReadWithoutItsPassword) {
    ASSERT_TRUE(takeBackup().ok());
    // Both an empty and a wrong password must throw ArchiveError rather than return data.
    EXPECT_THROW(ZipArchive::read(archive(), QString(), QStringLiteral("data/data.dat")), ArchiveError);
    EXPECT_THROW(ZipArchive::read(archive(), QStringLiteral("wrong"), QStringLiteral("data/data.dat")),
                 ArchiveError);
}

TEST_F(Backup, MissingFolderIsRefusedAndNothingStored) {
    // The folder does not exist; the refusal stores no backup path.
    const Outcome refused = BackupService(books()).backup(backups.filePath(QStringLiteral("gone")));
    EXPECT_EQ(refused.message, BackupService::InvalidFolderMessage);
    EXPECT_TRUE(SettingsStore(db()).value(QStringLiteral("backuppath")).isEmpty());
}

TEST_F(Backup, FailedWritingKeepsThePreviousBackupAndSaysWhy) {
    ASSERT_TRUE(takeBackup().ok());
    const QByteArray previous = test::folderHash(backups.path());
    registerVoucher(QStringLiteral("SK20260105003"));

    // The archive's temporary name is taken by a folder: the archive cannot be written.
    {
        // A folder at the temporary archive name makes the write fail before the real archive is
        // touched.
        QDir(backups.path()).mkdir(QStringLiteral(".backup.bak.part"));
        const Outcome failed = takeBackup();
        EXPECT_TRUE(failed.message.startsWith(QStringLiteral("数据备份失败：")))
            << failed.message.toStdString();
        QDir(backups.filePath(QStringLiteral(".backup.bak.part"))).removeRecursively();
    }
    // The disk fills up half-way: files may grow no further than 64 KiB. The books' own writes are
    // done before, so the archive is what meets the full disk.
    {
        // The checkpoint writes the log into the books first, so the size limit below hits the
        // archive and not the books.
        db().checkpoint();
        // Exceeding RLIMIT_FSIZE sends SIGXFSZ, which would end the process; ignored, the write
        // fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const Outcome failed = takeBackup();
        // The saved limit is restored at once, before any assertion can stop the test.
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(failed.message.startsWith(QStringLiteral("数据备份失败：")))
            << failed.message.toStdString();
    }
    // Both failures leave the folder's files identical, and the archive still holds the books from
    // before the third voucher.
    EXPECT_EQ(test::folderHash(backups.path()), previous);
    QTemporaryDir out;
    auto copy = archivedBooks(archive(), config, out);
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT count(*) FROM customer_lc")).toInt(), 0);
}

#include "DataCareFixture.h"
#include "archive/ZipArchive.h"
#include "datacare/RestoreService.h"
#include "db/SettingsStore.h"

#include <QFile>

using namespace ledgora;

namespace {

class Restore : public test::DataCareBooks {
protected:
    QString dataDir() const { return QDir(open.home.path()).filePath(QStringLiteral("data")); }
    RestoreService service() const { return RestoreService(open.home.path(), config); }

    // A backup of the books with `dbver` set so, written into the backup folder under `name`.
    QString backupWithVersion(const QString &version, const QString &name) {
        SettingsStore settings(db());
        const QString kept = settings.value(QStringLiteral("dbver"));
        settings.setValue(QStringLiteral("dbver"), version);
        EXPECT_TRUE(takeBackup().ok());
        settings.setValue(QStringLiteral("dbver"), kept);
        const QString path = backups.filePath(name);
        QFile::rename(archive(), path);
        return path;
    }
};

} // namespace

TEST_F(Restore, RoundTripBringsBackExactlyTheBooksOfTheBackup) {
    registerVoucher(QStringLiteral("SK20260105001"));
    // Taken before: the backup stores its folder in the books only once the archive is written.
    const QString backedUp = test::dumpBooks(db());
    ASSERT_TRUE(takeBackup().ok());

    registerVoucher(QStringLiteral("SK20260105002"));
    db().exec(QStringLiteral("DELETE FROM customer_lc WHERE 单据编号='SK20260105001'"));
    QFile::remove(QDir(dataDir()).filePath(QStringLiteral("interface.rez")));

    const Outcome done = service().restore(archive(), &books());
    ASSERT_TRUE(done.ok()) << done.message.toStdString();
    ASSERT_TRUE(books().isOpen());
    EXPECT_EQ(test::dumpBooks(db()).toStdString(), backedUp.toStdString());
    EXPECT_TRUE(QFile::exists(QDir(dataDir()).filePath(QStringLiteral("interface.rez"))));

    // The old folder waits beside the restored one until the next start opened the books.
    const QString previous = QDir(open.home.path()).filePath(QStringLiteral("data.before-restore"));
    EXPECT_TRUE(QFileInfo(previous).isDir());
    EXPECT_FALSE(QFileInfo::exists(QDir(open.home.path()).filePath(QStringLiteral("data.restoring"))));
    RestoreService::dropPreviousData(open.home.path());
    EXPECT_FALSE(QFileInfo::exists(previous));
}

TEST_F(Restore, ChecksRefuseBeforeTheDataFolderChanges) {
    ASSERT_TRUE(takeBackup().ok());
    const QString good = archive();

    const QString older = backupWithVersion(QStringLiteral("1.65"), QStringLiteral("older.bak"));
    const QString newer = backupWithVersion(QStringLiteral("1.67"), QStringLiteral("newer.bak"));
    ASSERT_TRUE(takeBackup().ok());

    const QString truncated = backups.filePath(QStringLiteral("truncated.bak"));
    {
        QFile in(good);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.read(in.size() / 2));
    }
    const QString escaping = backups.filePath(QStringLiteral("escaping.bak"));
    ZipArchive::write(escaping,
                      {{QStringLiteral("data/data.dat"),
                        ZipArchive::read(good, config.backupPassword(), QStringLiteral("data/data.dat"))},
                       {QStringLiteral("data/../../evil.txt"), "x"}},
                      config.backupPassword());
    const QString outside = backups.filePath(QStringLiteral("outside.bak"));
    ZipArchive::write(outside,
                      {{QStringLiteral("data/data.dat"),
                        ZipArchive::read(good, config.backupPassword(), QStringLiteral("data/data.dat"))},
                       {QStringLiteral("help/index.htm"), "x"}},
                      config.backupPassword());
    const QString otherPassword = backups.filePath(QStringLiteral("password.bak"));
    ZipArchive::write(otherPassword, ZipArchive::readAll(good, config.backupPassword()),
                      QStringLiteral("other"));

    const QString &version = RestoreService::VersionMessage;
    const QString &damaged = RestoreService::DamagedMessage;
    // The check before the question refuses every unreadable archive as the version check does;
    // the restore itself calls it damaged.
    const struct {
        const char *what;
        QString path;
        QString checkMessage;
        QString restoreMessage;
    } cases[] = {
        {"no file chosen", QString(), RestoreService::NoFileMessage, RestoreService::NoFileMessage},
        {"missing file", backups.filePath(QStringLiteral("none.bak")), RestoreService::FileMissingMessage,
         RestoreService::FileMissingMessage},
        {"older books", older, version, version},
        {"newer books", newer, version, version},
        {"truncated archive", truncated, version, damaged},
        {"entry climbing out", escaping, version, damaged},
        {"entry outside data/", outside, version, damaged},
        {"other password", otherPassword, version, damaged},
    };
    const QByteArray before = test::folderHash(open.home.path());
    for (const auto &c : cases) {
        EXPECT_EQ(service().check(c.path).message, c.checkMessage) << c.what;
        EXPECT_EQ(service().restore(c.path, &books()).message, c.restoreMessage) << c.what;
        EXPECT_EQ(test::folderHash(open.home.path()), before) << c.what;
    }
    EXPECT_TRUE(books().isOpen());
    EXPECT_FALSE(QFileInfo::exists(backups.filePath(QStringLiteral("evil.txt"))));
    EXPECT_TRUE(service().check(archive()).ok());
}

/*
 * Tests restoring from backup archives. A round trip must bring back exactly the backed-up books,
 * with owner-only modes and the old folder kept aside. A range of bad archives must each be
 * refused, by both `check` and `restore`, with its message and without the home folder changing.
 * Archives whose CRC fields are zeroed must still restore, with damage caught anyway. Every test
 * starts from the fixture's open books and takes backups into its empty folder; `service()` builds
 * a fresh `RestoreService` on the same home and config.
 */
#include "DataCareFixture.h"
#include "archive/ZipArchive.h"
#include "datacare/RestoreService.h"
#include "db/SettingsStore.h"

#include "support/FileModes.h"

#include <QFile>
#include <QtEndian>

using namespace ledgora;

namespace {

class Restore : public test::DataCareBooks {
protected:
    QString dataDir() const { return QDir(open.home.path()).filePath(QStringLiteral("data")); }
    RestoreService service() const { return RestoreService(open.home.path(), config); }

    // A backup of the books with `dbver` set so, written into the backup folder under `name`.
    QString backupWithVersion(const QString &version, const QString &name) {
        // Sets dbver only for the duration of one backup, then puts the old value back so later
        // backups carry the usual version.
        SettingsStore settings(db());
        const QString kept = settings.value(QStringLiteral("dbver"));
        settings.setValue(QStringLiteral("dbver"), version);
        EXPECT_TRUE(takeBackup().ok());
        settings.setValue(QStringLiteral("dbver"), kept);
        const QString path = backups.filePath(name);
        // Each backup is written under the same archive name, so it is moved away to keep the next
        // backup from replacing it.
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
    // Changes the books after the backup so the restore has something to undo: a new voucher
    // added, the backed-up one deleted.
    db().exec(QStringLiteral("DELETE FROM customer_lc WHERE 单据编号='SK20260105001'"));
    // The restore must bring this file back from the archive.
    QFile::remove(QDir(dataDir()).filePath(QStringLiteral("interface.rez")));

    // With a umask of 0, the 0700 and 0600 modes checked below must come from the restore itself.
    const mode_t umask = ::umask(0);
    const Outcome done = service().restore(archive(), &books());
    ::umask(umask);
    ASSERT_TRUE(done.ok()) << done.message.toStdString();
    EXPECT_EQ(test::modeOf(dataDir()), 0700);
    for (const QString &name : QDir(dataDir()).entryList(QDir::Files))
        EXPECT_EQ(test::modeOf(QDir(dataDir()).filePath(name)), 0600) << name.toStdString();
    ASSERT_TRUE(books().isOpen());
    EXPECT_EQ(test::dumpBooks(db()).toStdString(), backedUp.toStdString());
    // The restored folder holds the interface archive deleted before the restore.
    EXPECT_TRUE(QFile::exists(QDir(dataDir()).filePath(QStringLiteral("interface.rez"))));

    // The old folder waits beside the restored one until the next start opened the books.
    const QString previous = QDir(open.home.path()).filePath(QStringLiteral("data.before-restore"));
    EXPECT_TRUE(QFileInfo(previous).isDir());
    EXPECT_FALSE(QFileInfo::exists(QDir(open.home.path()).filePath(QStringLiteral("data.restoring"))));
    // Removes the kept folder once the restored books are known to open.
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
        // Keeps the first half of the bytes, so the archive's end is missing.
        out.write(in.read(in.size() / 2));
    }
    const QString escaping = backups.filePath(QStringLiteral("escaping.bak"));
    // A second entry whose path climbs out of data/ must be refused before anything is extracted.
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
    // Same entries under another password; the case table expects the damaged message, not the one
    // for foreign archives.
    ZipArchive::write(otherPassword, ZipArchive::readAll(good, config.backupPassword()),
                      QStringLiteral("other"));
    const QList<ZipArchive::Entry> entries = ZipArchive::readAll(good, config.backupPassword());
    // The archive as it would be without one entry, or with one entry replaced.
    const auto variant = [&](const QString &name, const QString &entry, const QByteArray *data) {
        // Copies every entry, dropping the one named `entry` when `data` is null and swapping in
        // `data` otherwise.
        QList<ZipArchive::Entry> kept;
        for (const ZipArchive::Entry &e : entries)
            if (e.name != entry)
                kept << e;
            else if (data)
                kept << ZipArchive::Entry{e.name, *data};
        const QString path = backups.filePath(name);
        ZipArchive::write(path, kept, config.backupPassword());
        return path;
    };
    const QString noSide = variant(QStringLiteral("noside.bak"), QStringLiteral("data/sdata.dat"), nullptr);
    const QString noSkin =
        variant(QStringLiteral("noskin.bak"), QStringLiteral("data/interface.rez"), nullptr);
    const QByteArray garbage("not an archive of the skin");
    const QString badSkin =
        variant(QStringLiteral("badskin.bak"), QStringLiteral("data/interface.rez"), &garbage);
    const QString badSide =
        variant(QStringLiteral("badside.bak"), QStringLiteral("data/sdata.dat"), &garbage);
    const QString text = backups.filePath(QStringLiteral("notes.bak"));
    {
        QFile out(text);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("meeting notes, not a backup");
    }
    const QString foreign = backups.filePath(QStringLiteral("foreign.bak"));
    // A readable zip with no password and nothing under data/.
    ZipArchive::write(foreign, {{QStringLiteral("photos/a.jpg"), "x"}}, QString());

    const QString &version = RestoreService::VersionMessage;
    const QString &damaged = RestoreService::DamagedMessage;
    const QString &notOurs = RestoreService::NotBackupMessage;
    const struct {
        const char *what;
        QString path;
        QString message;
    } cases[] = {
        {"no file chosen", QString(), RestoreService::NoFileMessage},
        {"missing file", backups.filePath(QStringLiteral("none.bak")), RestoreService::FileMissingMessage},
        {"older books", older, version},
        {"newer books", newer, version},
        {"truncated archive", truncated, damaged},
        {"other password", otherPassword, damaged},
        {"no side database", noSide, damaged},
        {"no interface archive", noSkin, damaged},
        {"interface archive unreadable", badSkin, damaged},
        {"side database unreadable", badSide, damaged},
        {"entry climbing out", escaping, notOurs},
        {"entry outside data/", outside, notOurs},
        {"not an archive", text, notOurs},
        {"someone else's archive", foreign, notOurs},
    };
    // Hash of every name and content under the home, journal files aside; any write by a refused
    // restore would change it.
    const QByteArray before = test::folderHash(open.home.path());
    for (const auto &c : cases) {
        // Both calls must refuse with the same message, and the books must stay open because a
        // refused restore never closes them.
        EXPECT_EQ(service().check(c.path).message, c.message) << c.what;
        EXPECT_EQ(service().restore(c.path, &books()).message, c.message) << c.what;
        EXPECT_EQ(test::folderHash(open.home.path()), before) << c.what;
        EXPECT_TRUE(books().isOpen()) << c.what;
    }
    // A disk that cannot take the archive's entries is found out before anything is written.
    ZipArchive::setFreeSpace([](const QString &) { return qint64(1024); });
    EXPECT_EQ(service().check(good).message, RestoreService::NoSpaceMessage);
    EXPECT_EQ(service().restore(good, &books()).message, RestoreService::NoSpaceMessage);
    ZipArchive::setFreeSpace({});
    EXPECT_EQ(test::folderHash(open.home.path()), before);
    EXPECT_TRUE(books().isOpen());
    // Confirms the climbing entry wrote nothing beside the archives.
    EXPECT_FALSE(QFileInfo::exists(backups.filePath(QStringLiteral("evil.txt"))));
    // The good archive still passes, so the refusals above came from each case's defect.
    EXPECT_TRUE(service().check(archive()).ok());
}

namespace {

// Reads little-endian integers at a byte offset, as ZIP header fields are stored.
quint32 le32(const QByteArray &bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 le16(const QByteArray &bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The archive as 7-Zip writes it when re-packing with AES-256: every CRC field zero, the
// authentication codes alone vouching for the contents. `damage` also flips a byte inside the
// books' encrypted data.
QByteArray withoutCrcs(QByteArray zip, bool damage = false) {
    // Finds the end-of-central-directory record; its offset 16 holds where the central directory
    // starts and offset 10 the number of entries.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    qsizetype at = le32(zip, end + 16);
    for (int i = le16(zip, end + 10); i > 0; --i) {
        // Offset 42 of a central header is where the entry's local header starts.
        const qsizetype local = le32(zip, at + 42);
        // Bit 3 of the flags would move the sizes and CRC into a trailing descriptor, which this
        // rewrite does not handle.
        EXPECT_EQ(le16(zip, at + 8) & 0x8, 0) << "no data descriptors";
        // Zeroes the CRC-32 in the central header (offset 16) and in the local header (offset 14).
        qToLittleEndian<quint32>(0, zip.data() + at + 16);
        qToLittleEndian<quint32>(0, zip.data() + local + 14);
        const QByteArray name = zip.mid(at + 46, le16(zip, at + 28));
        if (damage && name == "data/data.dat") {
            // Stored data starts after the 30-byte local header, the name and the extra field,
            // whose lengths sit at offsets 26 and 28.
            const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
            // Flips one bit 5000 bytes into the books' encrypted data, so only the authentication
            // codes can reveal it.
            zip[data + 5000] = static_cast<char>(zip.at(data + 5000) ^ 0x40);
        }
        // Moves to the next central header: 46 fixed bytes plus name, extra field and comment
        // lengths.
        at += 46 + le16(zip, at + 28) + le16(zip, at + 30) + le16(zip, at + 32);
    }
    return zip;
}

} // namespace

TEST_F(Restore, AnArchiveRepackedWithoutCrcsRestoresAndDamageInsideIsStillFound) {
    registerVoucher(QStringLiteral("SK20260105001"));
    const QString backedUp = test::dumpBooks(db());
    ASSERT_TRUE(takeBackup().ok());
    QFile file(archive());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto write = [&](const QString &name, const QByteArray &content) {
        const QString path = backups.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    };
    const QString repacked = write(QStringLiteral("repacked.bak"), withoutCrcs(bytes));
    const QString damaged = write(QStringLiteral("damaged.bak"), withoutCrcs(bytes, true));
    // Changes the books after the backup so a successful restore is visible in the dump.
    registerVoucher(QStringLiteral("SK20260105002"));

    const QByteArray before = test::folderHash(open.home.path());
    // With the CRCs zeroed, the damaged copy must still be found and refused before the home
    // folder changes.
    EXPECT_EQ(service().restore(damaged, &books()).message, RestoreService::DamagedMessage);
    EXPECT_EQ(test::folderHash(open.home.path()), before);

    EXPECT_TRUE(service().check(repacked).ok());
    const Outcome done = service().restore(repacked, &books());
    ASSERT_TRUE(done.ok()) << done.message.toStdString();
    EXPECT_EQ(test::dumpBooks(db()).toStdString(), backedUp.toStdString());
}

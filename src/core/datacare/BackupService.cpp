/*
 * Writes a password-protected archive of the data folder in one of two ways. For file books, it
 * checkpoints both databases, holds a transaction on each so the files stay fixed, and zips every
 * non-journal file under data/. For server books, it copies one read-only snapshot into a scratch
 * encrypted file and archives that with the seat's two resource files. Both ways report progress
 * as a percentage and store the chosen folder only after the archive has been written.
 */
#include "BackupService.h"

#include "archive/ZipArchive.h"
#include "books/Books.h"
#include "datacare/BooksMigration.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "db/postgres/PostgresDatabase.h"
#include "platform/Config.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace ledgora {

const QString BackupService::ArchiveName = QStringLiteral("backup.bak");
const QString BackupService::InvalidFolderMessage =
    QStringLiteral("备份数据路径无效，请重新指定一个有效目录。");
const QString BackupService::ConfirmQuestion = QStringLiteral("确定要进行数据备份吗？");
const QString BackupService::DoneMessage = QStringLiteral("数据备份成功");

namespace {

// The settings key, in the main books, under which the last successful backup folder is kept.
const QString FolderKey = QStringLiteral("backuppath");

// Every failure text is this prefix followed by the reason, which is either an archive or database
// error message or one of the fixed texts.
QString failed(const QString &reason) {
    return QStringLiteral("数据备份失败：%1").arg(reason);
}

// The engine's journal files are never archived: the books' copies hold everything committed.
bool isJournal(const QString &name) {
    return name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm")) ||
           name.endsWith(QLatin1String("-journal"));
}

// QFileInfo reports size 0 for a file that does not exist, so books with no -wal file count as
// having an empty journal.
qint64 journalLength(const Database &db) {
    return QFileInfo(db.path() + QStringLiteral("-wal")).size();
}

} // namespace

// The password is read once, at construction, and is reused for every archive this service writes.
BackupService::BackupService(Books &books) : m_books(books), m_password(books.config().backupPassword()) {}

// The empty case is returned as it is instead of going through withSeparator, which would turn ""
// into "/", a usable root folder.
QString BackupService::storedFolder() const {
    const QString folder = SettingsStore(m_books.db()).value(FolderKey).trimmed();
    return folder.isEmpty() ? folder : withSeparator(folder);
}

// A whitespace-only path is refused before the file system is asked.
bool BackupService::folderUsable(const QString &folder) {
    return !folder.trimmed().isEmpty() && QFileInfo(folder).isDir();
}

// Either separator is accepted: "D:\bak\" is returned unchanged and "/home/x" becomes "/home/x/".
// Callers rely on this to build the archive path as folder plus ArchiveName.
QString BackupService::withSeparator(const QString &folder) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

Outcome BackupService::run(const QString &folder, const FolderChooser &choose, const Progress &progress) {
    QString target = folder;
    // An empty argument means the stored folder. A database error while reading it ends the run as
    // a failure, before any chooser is asked.
    if (target.isEmpty()) {
        try {
            target = storedFolder();
        } catch (const DbError &error) {
            return Outcome::failure(error);
        }
    }
    // The chooser is consulted only when the folder cannot be used. Without a chooser, backup()
    // itself refuses with InvalidFolderMessage.
    if (choose && !folderUsable(target)) {
        target = choose();
        if (target.isEmpty())
            return Outcome::declinedAt(InvalidFolderMessage);
    }
    return backup(target, progress);
}

Outcome BackupService::backup(const QString &folder, const Progress &progress) {
    if (!folderUsable(folder))
        return Outcome::refusal(InvalidFolderMessage);
    const QString target = withSeparator(folder);
    // Server books take their own path; nothing below touches files under the home folder's data/
    // for them.
    if (m_books.onServer())
        return backupServer(target, progress);
    try {
        Database &main = m_books.db();
        Database &side = m_books.side();
        // Committed changes go into the files themselves; the write locks held while the archive is
        // written keep anyone from committing more, so the files are the books, whole and untorn.
        std::optional<Transaction> mainLock;
        std::optional<Transaction> sideLock;
        // Each attempt checkpoints and then locks. If another program commits between the
        // checkpoint and the lock, the journal is no longer empty, so both locks are dropped and
        // the attempt repeats, at most three times. mainLock and sideLock are always set or
        // cleared together.
        for (int attempt = 0; attempt < 3 && !(mainLock && sideLock); ++attempt) {
            sideLock.reset();
            mainLock.reset();
            // Checkpointing first moves committed pages into the main files, so the journal is
            // expected to be empty once the locks are taken.
            main.checkpoint();
            side.checkpoint();
            mainLock.emplace(main);
            sideLock.emplace(side);
            if (journalLength(main) > 0 || journalLength(side) > 0) {
                sideLock.reset();
                mainLock.reset();
            }
        }
        // After three attempts with a journal still growing, the backup is refused instead of
        // archiving files that may lack committed pages.
        if (!mainLock)
            return Outcome::refusal(failed(QStringLiteral("数据文件正被另一个程序使用，请稍后再试。")));

        const QDir home(m_books.home());
        QList<ZipArchive::FileEntry> entries;
        QDirIterator files(home.filePath(QStringLiteral("data")),
                           QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        // Canonical paths are compared so that each book file is recognised whatever form its
        // configured path takes. These two are stored uncompressed; all other files are deflated.
        const QStringList books = {QFileInfo(main.path()).canonicalFilePath(),
                                   QFileInfo(side.path()).canonicalFilePath()};
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            if (isJournal(file.fileName()))
                continue;
            // The books are encrypted: random bytes that deflate cannot shrink.
            entries.append({home.relativeFilePath(file.filePath()), file.filePath(),
                            !books.contains(file.canonicalFilePath())});
        }
        // The archive reports a share between 0 and 1. For example, 0.5 is shown as 50.
        const ZipArchive::Progress onProgress = [&progress](double share) {
            if (progress)
                progress(qRound(share * 100));
        };
        // The archive is written while both locks are still held. The locks are released only
        // after writing, in the reverse order of taking them.
        ZipArchive::writeFiles(target + ArchiveName, entries, m_password, 6, onProgress);
        sideLock.reset();
        mainLock.reset();
        // The folder is stored only when the archive was written, so a failed backup leaves the
        // stored folder unchanged.
        SettingsStore(main).setValue(FolderKey, target);
        return {};
    } catch (const ArchiveError &e) {
        return Outcome::refusal(failed(e.message()));
    } catch (const DbError &e) {
        return Outcome::refusal(failed(e.message()));
    }
}

Outcome BackupService::backupServer(const QString &target, const Progress &progress) {
    // The books as the encrypted file of a data folder, written beside the archive and removed after.
    QTemporaryDir scratch(target + QStringLiteral(".backup-XXXXXX"));
    // The scratch folder sits inside the backup folder, for example "/b/.backup-a1b2c3" for "/b/".
    // QTemporaryDir removes it, with everything inside, when it goes out of scope.
    if (!scratch.isValid())
        return Outcome::refusal(failed(InvalidFolderMessage));
    const QDir data(scratch.filePath(QStringLiteral("data")));
    const QDir home(m_books.home());
    const QDir seatData(home.filePath(QStringLiteral("data")));
    try {
        if (!PrivateFiles::makeFolder(data.path()))
            return Outcome::refusal(failed(InvalidFolderMessage));
        const QByteArray key = m_books.config().databaseKey();
        {
            // This block closes both scratch databases before their files are archived below.
            Database books(data.filePath(QStringLiteral("data.dat")), key, Database::Mode::Create);
            // A scratch file, thrown away when anything fails: written once, without a log beside it, and
            // with room for building the indexes.
            books.execScript(QStringLiteral(
                "PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; PRAGMA cache_size = -131072;"));
            // One snapshot of the server books, on a connection of its own: the other seats post on
            // meanwhile, and the copy holds exactly what was committed when it began.
            Database snapshot(std::make_unique<PostgresDatabase>(m_books.config().databaseUrl(),
                                                                 m_books.config().databasePassword()));
            // SET LOCAL applies only inside this transaction, so the larger work memory ends with
            // the rollback below.
            snapshot.execScript(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; "
                                               "SET LOCAL work_mem = '128MB'"));
            const BooksMigration::Result copied =
                BooksMigration::copy(snapshot, books, [&progress](int percent) {
                    if (progress)
                        progress(percent * 8 / 10);
                });
            // The snapshot was read-only, so it is ended by a rollback. copy() returns its errors
            // as an outcome, so this line is still reached when the copy fails.
            snapshot.execScript(QStringLiteral("ROLLBACK"));
            if (!copied.ok())
                return Outcome::refusal(failed(copied.message));
            // An empty side database is created alongside, at user version 1, so the archive holds
            // both book files, as a file backup does.
            Database side(data.filePath(QStringLiteral("sdata.dat")), key, Database::Mode::Create);
            side.setUserVersion(1);
        }
        QList<ZipArchive::FileEntry> entries;
        // The two book files are added uncompressed, under the same data/ paths that a file backup
        // uses.
        for (const QString &name : {QStringLiteral("data.dat"), QStringLiteral("sdata.dat")})
            entries.append({QStringLiteral("data/") + name, data.filePath(name), false});
        // The skin and the calendar of this seat's folder, as a file backup holds them.
        for (const QString &name : {QStringLiteral("interface.rez"), QStringLiteral("misc.rez")})
            if (QFileInfo(seatData.filePath(name)).isFile())
                entries.append({QStringLiteral("data/") + name, seatData.filePath(name), true});
        // The archive stage fills the remaining 80–100 percent. For example, a share of 0.5 is
        // shown as 90.
        const ZipArchive::Progress onProgress = [&progress](double share) {
            if (progress)
                progress(80 + qRound(share * 20));
        };
        ZipArchive::writeFiles(target + ArchiveName, entries, m_password, 6, onProgress);
        // The folder is stored in the server books, through the seat's open connection, and only
        // after the archive is complete.
        SettingsStore(m_books.db()).setValue(FolderKey, target);
        return {};
    } catch (const ArchiveError &e) {
        return Outcome::refusal(failed(e.message()));
    } catch (const DbError &e) {
        return Outcome::refusal(failed(e.message()));
    }
}

} // namespace ledgora

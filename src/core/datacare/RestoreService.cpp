#include "RestoreService.h"

#include "DataMaintenance.h"
#include "archive/InterfaceArchive.h"
#include "archive/ZipArchive.h"
#include "books/Books.h"
#include "books/BooksLock.h"
#include "datacare/BooksMigration.h"
#include "db/Database.h"
#include "db/EngineFactory.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "platform/Config.h"
#include "platform/PrivateFiles.h"
#include "tools/CalendarArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

namespace ledgora {

const QString RestoreService::NoFileMessage = QStringLiteral("请选择数据备份文件");
const QString RestoreService::FileMissingMessage = QStringLiteral("找不到数据备份文件");
const QString RestoreService::VersionMessage =
    QStringLiteral("要恢复的备份数据比当前系统版本要旧，恢复失败。");
const QString RestoreService::DamagedMessage = QStringLiteral("无法恢复文件，请检查数据备份文件是否正确");
const QString RestoreService::NotBackupMessage =
    QStringLiteral("所选文件不是本程序的数据备份文件，无法恢复。");
const QString RestoreService::NoSpaceMessage =
    QStringLiteral("磁盘空间不足，无法恢复数据备份文件。请清理磁盘后再试。");
const QString RestoreService::ConfirmQuestion = QStringLiteral("确定要恢复数据吗？");
const QString RestoreService::DoneMessage = QStringLiteral("数据恢复成功，程序将自动关闭并且重新登陆");
const QString RestoreService::BooksVersion = QStringLiteral("1.66");
const QString RestoreService::Operation = QStringLiteral("数据恢复");

namespace {

const QString DataName = QStringLiteral("data");
const QString PreviousName = QStringLiteral("data.before-restore");
const QString StagingName = QStringLiteral("data.restoring");
const QString CheckPattern = QStringLiteral(".restore-check-");
// Written into the staging folder once its data folder passed every check: only such a folder is
// ever swapped in, also by the recovery of a run cut short.
const QString ReadyMark = QStringLiteral("ready");
// Where a restore onto server books loads the archive's books before they take the books' place.
const QString StagingSchema = QStringLiteral("ledgora_restoring");

std::function<void(RestoreService::Step)> &stepHook() {
    static std::function<void(RestoreService::Step)> hook;
    return hook;
}

void passed(RestoreService::Step step) {
    if (stepHook())
        stepHook()(step);
}

// Every file the program needs in its data folder.
const QStringList NeededFiles = {QStringLiteral("data.dat"), QStringLiteral("sdata.dat"),
                                 QStringLiteral("interface.rez"), QStringLiteral("misc.rez")};

// Every entry lies below data/ and the books are among them: anything else is not a backup of ours.
bool onlyDataEntries(const QStringList &names) {
    bool books = false;
    for (const QString &name : names) {
        const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!ZipArchive::isSafeEntryName(path) ||
            !(path.startsWith(DataName + QLatin1Char('/')) || path == DataName))
            return false;
        books = books || path == QStringLiteral("data/data.dat");
    }
    return books;
}

QString booksVersion(const QString &dataDir, const QByteArray &key) {
    Database db(QDir(dataDir).filePath(QStringLiteral("data.dat")), key);
    return SettingsStore(db).value(QStringLiteral("dbver")).trimmed();
}

bool pagesIntact(const QString &file, const QByteArray &key) {
    try {
        Database db(file, key);
        return DataMaintenance::damage(db).isEmpty();
    } catch (const DbError &) {
        return false;
    }
}

// Renames inside the program folder reach the disk before the next step relies on them.
void syncFolder(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void makeAllPrivate(const QString &dir) {
    PrivateFiles::makePrivate(dir);
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        PrivateFiles::makePrivate(it.next());
}

// Only while the books are held alone: puts an interrupted swap right and removes leftovers.
void settle(const QString &home) {
    QDir dir(home);
    const QString staged = QDir(dir.filePath(StagingName)).filePath(DataName);
    const bool ready = QFileInfo::exists(QDir(dir.filePath(StagingName)).filePath(ReadyMark));
    if (!QFileInfo::exists(dir.filePath(DataName)) && QFileInfo(dir.filePath(PreviousName)).isDir()) {
        // Cut short between the two renames: the checked folder goes in, else the old one comes back.
        if (!(ready && QFileInfo(staged).isDir() && QDir().rename(staged, dir.filePath(DataName))))
            dir.rename(PreviousName, DataName);
        syncFolder(home);
    }
    QDir(dir.filePath(StagingName)).removeRecursively();
    const QStringList checks =
        dir.entryList({CheckPattern + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : checks)
        QDir(dir.filePath(name)).removeRecursively();
}

} // namespace

// A path given, and a file there.
Outcome RestoreService::archiveGiven(const QString &archive) {
    if (archive.trimmed().isEmpty())
        return Outcome::refusal(NoFileMessage);
    if (!QFileInfo(archive).isFile())
        return Outcome::refusal(FileMissingMessage);
    return {};
}

RestoreService::RestoreService(const QString &home, const Config &config)
    : m_home(home), m_password(config.backupPassword()), m_interfacePassword(config.interfacePassword()),
      m_key(config.databaseKey()) {}

QDateTime RestoreService::archiveDate(const QString &path) {
    const QFileInfo info(path);
    return info.isFile() ? info.lastModified() : QDateTime();
}

Outcome RestoreService::checkFolder(const QString &dataDir) const {
    const QDir dir(dataDir);
    for (const QString &name : NeededFiles)
        if (!QFileInfo(dir.filePath(name)).isFile())
            return Outcome::refusal(DamagedMessage);
    try {
        if (booksVersion(dataDir, m_key) != BooksVersion)
            return Outcome::refusal(VersionMessage);
        Database side(dir.filePath(QStringLiteral("sdata.dat")), m_key);
    } catch (const DbError &) {
        return Outcome::refusal(DamagedMessage);
    }
    try {
        InterfaceArchive::unpack(dir.filePath(QStringLiteral("interface.rez")), m_interfacePassword,
                                 QFileInfo(dataDir).absolutePath());
    } catch (const ArchiveError &) {
        return Outcome::refusal(DamagedMessage);
    }
    if (!CalendarArchive::check(dir.filePath(QStringLiteral("misc.rez")), m_password).isEmpty())
        return Outcome::refusal(DamagedMessage);
    return {};
}

Outcome RestoreService::extractChecked(const QString &archive, const QString &into) const {
    QStringList unchecked;
    if (!ZipArchive::looksLikeZip(archive))
        return Outcome::refusal(NotBackupMessage);
    try {
        if (!onlyDataEntries(ZipArchive::names(archive)))
            return Outcome::refusal(NotBackupMessage);
        ZipArchive::extractAll(archive, m_password, into, &unchecked);
    } catch (const ArchiveSpaceError &) {
        return Outcome::refusal(NoSpaceMessage);
    } catch (const ArchiveError &) {
        return Outcome::refusal(DamagedMessage);
    }
    const QString data = QDir(into).filePath(DataName);
    makeAllPrivate(data);
    // Entries the archive could not vouch for: the books prove every page with their own codes, and
    // the archives inside are proven when checkFolder opens them.
    for (const QString &file : unchecked)
        if (file.endsWith(QLatin1String(".dat")) && !pagesIntact(file, m_key))
            return Outcome::refusal(DamagedMessage);
    return checkFolder(data);
}

Outcome RestoreService::check(const QString &archive) const {
    if (const Outcome given = archiveGiven(archive); !given.ok())
        return given;
    // Inside the program folder, where the recovery finds it should this run be killed.
    QTemporaryDir scratch(QDir(m_home).filePath(CheckPattern + QStringLiteral("XXXXXX")));
    if (!scratch.isValid())
        return Outcome::refusal(DamagedMessage);
    return extractChecked(archive, scratch.path());
}

Outcome RestoreService::run(Books &books, const QString &archive, const Asker &ask,
                            const std::function<void()> &started) {
    try {
        if (books.othersHold())
            return Outcome::refusal(books.inUseText());
    } catch (const DbError &e) {
        return Outcome::failure(e);
    }
    RestoreService service(books.home(), books.config());
    if (const Outcome checked = service.check(archive); !checked.ok())
        return checked;
    if (!ask.confirmed(ConfirmQuestion))
        return Outcome::declinedAt(ConfirmQuestion);
    // Without open books (the restricted start) there is no user to ask.
    if (books.isOpen())
        if (const Outcome authorized = ask.authorized(Operation); !authorized.ok())
            return authorized;
    if (started)
        started();
    if (books.onServer())
        return service.restoreOntoServer(archive, books);
    return service.restore(archive, &books);
}

Outcome RestoreService::restoreOntoServer(const QString &archive, Books &books) {
    if (const Outcome given = archiveGiven(archive); !given.ok())
        return given;
    QTemporaryDir scratch(QDir(m_home).filePath(CheckPattern + QStringLiteral("XXXXXX")));
    if (!scratch.isValid())
        return Outcome::refusal(DamagedMessage);
    try {
        AloneUse alone(books.lock());
        if (!alone.ok())
            return Outcome::refusal(books.inUseText());
        if (const Outcome checked = extractChecked(archive, scratch.path()); !checked.ok())
            return checked;
        Database from(QDir(scratch.path()).filePath(QStringLiteral("data/data.dat")), m_key);
        Database &to = books.db();
        {
            Transaction transaction(to);
            // The archive's books go into tables of their own first; only once they are whole and agree with
            // the archive do they take the place of the books' tables, in the same transaction.
            const QString schema = to.scalar(QStringLiteral("SELECT current_schema()")).toString();
            const QString staging = Database::quoteIdentifier(StagingSchema);
            to.execScript(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1; "
                                         "SET LOCAL search_path TO %1")
                              .arg(staging));
            const BooksMigration::Result copied = BooksMigration::copy(from, to);
            if (!copied.ok())
                return copied;
            const QStringList restored = to.tables();
            to.execScript(QStringLiteral("SET LOCAL search_path TO ") + Database::quoteIdentifier(schema));
            for (const QString &table : to.tables())
                to.execScript(QStringLiteral("DROP TABLE ") + Database::quoteIdentifier(table));
            for (const QString &table : restored)
                to.execScript(
                    QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3")
                        .arg(staging, Database::quoteIdentifier(table), Database::quoteIdentifier(schema)));
            to.execScript(QStringLiteral("DROP SCHEMA ") + staging);
            // Programs that open the books from now on find them restored; none works on them meanwhile.
            to.announceReplaced();
            transaction.commit();
        }
        books.reopen();
        return {};
    } catch (const DbError &e) {
        return Outcome::failure(e);
    }
}

Outcome RestoreService::restore(const QString &archive, Books *books) {
    if (const Outcome given = archiveGiven(archive); !given.ok())
        return given;
    BooksLock own(m_home);
    BooksLock &lock = books && books->holds(m_home) ? books->lock() : own;
    AloneUse alone(lock);
    if (!alone.ok())
        return Outcome::refusal(BooksLock::InUseMessage);
    settle(m_home);

    const QDir home(m_home);
    const QString staging = home.filePath(StagingName);
    if (!PrivateFiles::makeFolder(staging))
        return Outcome::refusal(DamagedMessage);
    Outcome outcome = extractChecked(archive, staging);
    if (outcome.ok()) {
        passed(Step::Extracted);
        if (PrivateFiles::makeFile(QDir(staging).filePath(ReadyMark))) {
            syncFolder(staging);
            passed(Step::Marked);
            outcome = swapIn(staging, books);
        } else {
            outcome = Outcome::refusal(DamagedMessage);
        }
    }
    QDir(staging).removeRecursively();
    return outcome;
}

Outcome RestoreService::swapIn(const QString &staging, Books *books) {
    QDir home(m_home);
    const QString data = home.filePath(DataName);
    const QString staged = QDir(staging).filePath(DataName);
    const bool reopen = books && books->isOpen();
    if (reopen)
        books->close();
    QDir(home.filePath(PreviousName)).removeRecursively();
    // Without books (the restricted start) there may be no data folder to keep.
    const bool hadData = QFileInfo::exists(data);
    bool swapped = !hadData || home.rename(DataName, PreviousName);
    if (swapped) {
        syncFolder(m_home);
        passed(Step::OldAside);
    }
    swapped = swapped && QDir().rename(staged, data);
    syncFolder(m_home);
    if (swapped)
        passed(Step::NewIn);
    if (swapped && reopen) {
        try {
            books->reopen();
            return {};
        } catch (const DbError &) {
            swapped = false;
            QFile::remove(QDir(staging).filePath(ReadyMark));
            QDir(data).removeRecursively();
        }
    }
    if (!swapped) {
        if (hadData && !QFileInfo::exists(data))
            home.rename(PreviousName, DataName);
        syncFolder(m_home);
        if (reopen) {
            try {
                books->reopen();
            } catch (const DbError &e) {
                return Outcome::failure(e);
            }
        }
        return Outcome::refusal(DamagedMessage);
    }
    return {};
}

void RestoreService::recover(const QString &home) {
    // Server books are restored in one transaction of the server's: nothing in the folder to finish.
    if (!QFileInfo(home).isDir() || EngineFactory::onServer(Config(home)))
        return;
    BooksLock lock(home);
    if (lock.takeAlone()) {
        settle(home);
        return;
    }
    // Someone holds the books: wait out a restore under way, which finishes its own swap.
    lock.share();
}

void RestoreService::setStepHook(std::function<void(Step)> hook) {
    stepHook() = std::move(hook);
}

void RestoreService::dropPreviousData(const QString &home) {
    QDir(QDir(home).filePath(PreviousName)).removeRecursively();
}

} // namespace ledgora

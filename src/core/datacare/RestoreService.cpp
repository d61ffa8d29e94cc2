#include "RestoreService.h"

#include "archive/ZipArchive.h"
#include "books/Books.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/Config.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ledgora {

const QString RestoreService::NoFileMessage = QStringLiteral("请选择数据备份文件");
const QString RestoreService::FileMissingMessage = QStringLiteral("找不到数据备份文件");
const QString RestoreService::VersionMessage =
    QStringLiteral("要恢复的备份数据比当前系统版本要旧，恢复失败。");
const QString RestoreService::DamagedMessage = QStringLiteral("无法恢复文件，请检查数据备份文件是否正确");
const QString RestoreService::ConfirmQuestion = QStringLiteral("确定要恢复数据吗？");
const QString RestoreService::DoneMessage = QStringLiteral("数据恢复成功，程序将自动关闭并且重新登陆");
const QString RestoreService::BooksVersion = QStringLiteral("1.66");

namespace {

const QString DataName = QStringLiteral("data");
const QString PreviousName = QStringLiteral("data.before-restore");
const QString StagingName = QStringLiteral("data.restoring");

// Every entry lies below data/: an archive that names anything else is not a backup of this program.
bool onlyDataEntries(const QStringList &names) {
    if (names.isEmpty())
        return false;
    for (const QString &name : names) {
        const QString path = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!ZipArchive::isSafeEntryName(path) || !path.startsWith(DataName + QLatin1Char('/')))
            return false;
    }
    return true;
}

bool booksOfThisVersion(const QString &dataDir, const QByteArray &key) {
    try {
        Database db(QDir(dataDir).filePath(QStringLiteral("data.dat")), key);
        return SettingsStore(db).value(QStringLiteral("dbver")).trimmed() == RestoreService::BooksVersion;
    } catch (const DbError &) {
        return false;
    }
}

} // namespace

RestoreService::RestoreService(const QString &home, const Config &config)
    : m_home(home), m_password(config.backupPassword()), m_key(config.databaseKey()) {}

QDateTime RestoreService::archiveDate(const QString &path) {
    const QFileInfo info(path);
    return info.isFile() ? info.lastModified() : QDateTime();
}

Outcome RestoreService::extractChecked(const QString &archive, const QString &into,
                                       const QString &unreadable) const {
    try {
        if (!onlyDataEntries(ZipArchive::names(archive)))
            return Outcome::refusal(unreadable);
        ZipArchive::extractAll(archive, m_password, into);
    } catch (const ArchiveError &) {
        return Outcome::refusal(unreadable);
    }
    if (!booksOfThisVersion(QDir(into).filePath(DataName), m_key))
        return Outcome::refusal(VersionMessage);
    return {};
}

Outcome RestoreService::check(const QString &archive) const {
    if (archive.trimmed().isEmpty())
        return Outcome::refusal(NoFileMessage);
    if (!QFileInfo(archive).isFile())
        return Outcome::refusal(FileMissingMessage);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return Outcome::refusal(VersionMessage);
    // An archive that cannot be read for the check fails it as books of another version do.
    return extractChecked(archive, scratch.path(), VersionMessage);
}

Outcome RestoreService::restore(const QString &archive, Books *books) {
    if (archive.trimmed().isEmpty())
        return Outcome::refusal(NoFileMessage);
    if (!QFileInfo(archive).isFile())
        return Outcome::refusal(FileMissingMessage);
    const QDir home(m_home);
    const QString staging = home.filePath(StagingName);
    QDir(staging).removeRecursively();
    if (!PrivateFiles::makeFolder(staging))
        return Outcome::refusal(DamagedMessage);
    const Outcome extracted = extractChecked(archive, staging, DamagedMessage);
    if (!extracted.ok()) {
        QDir(staging).removeRecursively();
        return extracted;
    }
    const bool reopen = books && books->isOpen();
    if (reopen)
        books->close();
    Outcome swapped = swapIn(staging);
    QDir(staging).removeRecursively();
    if (reopen) {
        try {
            books->reopen();
        } catch (const DbError &e) {
            return Outcome::failure(e);
        }
    }
    return swapped;
}

Outcome RestoreService::swapIn(const QString &staging) {
    QDir home(m_home);
    const QString data = home.filePath(DataName);
    const QString previous = home.filePath(PreviousName);
    QDir(previous).removeRecursively();
    // Without books (the restricted start) there may be no data folder to keep.
    const bool hadData = QFileInfo::exists(data);
    if (hadData && !home.rename(DataName, PreviousName))
        return Outcome::refusal(DamagedMessage);
    if (!QDir().rename(QDir(staging).filePath(DataName), data)) {
        if (hadData)
            home.rename(PreviousName, DataName);
        return Outcome::refusal(DamagedMessage);
    }
    return {};
}

void RestoreService::dropPreviousData(const QString &home) {
    QDir(QDir(home).filePath(PreviousName)).removeRecursively();
}

} // namespace ledgora

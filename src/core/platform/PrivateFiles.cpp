/*
 * Creates files and folders with owner-only permissions. The mode is given at creation and then
 * set again explicitly, because the umask applied at creation can strip bits.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ledgora {

bool PrivateFiles::makeFolder(const QString &path) {
    if (!QDir().mkdir(path, FolderMode))
        return false;
    // A stricter umask may have taken the owner's own rights away.
    QFile::setPermissions(path, FolderMode);
    return true;
}

bool PrivateFiles::makeFile(const QString &path) {
    QFile file(path);
    // NewOnly makes the open fail when the path already exists, so an existing file is never
    // truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, FileMode))
        return false;
    // The explicit call restores bits that the umask removed at creation.
    file.setPermissions(FileMode);
    return true;
}

bool PrivateFiles::makePrivate(const QString &path) {
    // A path that does not exist counts as a file, and setPermissions then answers false.
    return QFile::setPermissions(path, QFileInfo(path).isDir() ? FolderMode : FileMode);
}

} // namespace ledgora

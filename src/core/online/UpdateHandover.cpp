/*
 * Starts a program from an unpacked update folder as a detached process, with that folder as its
 * working folder. It first checks that the command is a bare file name of a file present there,
 * then gives the owner read and execute rights on it.
 */
#include "UpdateHandover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace ledgora {

bool UpdateHandover::start(const QString &folder, const QString &command) {
    // Any slash or backslash would let the command point outside the folder, so only a bare file
    // name is accepted.
    if (folder.isEmpty() || command.isEmpty() || command.contains(QLatin1Char('/')) ||
        command.contains(QLatin1Char('\\')))
        return false;
    const QString program = QDir(folder).filePath(command);
    if (!QFileInfo(program).isFile())
        return false;
    // Unpacked entries are private files without the execute bit.
    QFile::setPermissions(program,
                          QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    return QProcess::startDetached(program, {}, folder);
}

} // namespace ledgora

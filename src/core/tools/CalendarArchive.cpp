/*
 * Checks the calendar archive by opening it with the password and reading wnlist.htm, whose
 * content is thrown away. Any ArchiveError from that read is reported as damage.
 */
#include "CalendarArchive.h"

#include "archive/ZipArchive.h"

#include <QFileInfo>

namespace ledgora {

const QString CalendarArchive::MissingMessage = QStringLiteral("文件丢失，无法打开万年历");
const QString CalendarArchive::DamagedMessage = QStringLiteral("文件misc.rez已损坏，无法打开万年历");

QString CalendarArchive::check(const QString &archivePath, const QString &password) {
    if (!QFileInfo(archivePath).isFile())
        return MissingMessage;
    try {
        ZipArchive::read(archivePath, password, QStringLiteral("wnlist.htm"));
    } catch (const ArchiveError &) {
        return DamagedMessage;
    }
    return QString();
}

} // namespace ledgora

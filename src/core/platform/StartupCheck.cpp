/*
 * Checks that the program's required files exist under the home folder before start-up, and maps
 * each outcome to its message. interface.rez is always required. The two local database files are
 * required only when the books are not on a server, with sdata.dat checked before data.dat.
 */
#include "StartupCheck.h"

#include <QDir>
#include <QFileInfo>

namespace ledgora {

StartupCheck::Outcome StartupCheck::checkFiles(const QString &home, bool booksOnServer) {
    const QDir dir(home);
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("data/interface.rez"))))
        return Outcome::InterfaceMissing;
    // Books on a server need no local database files.
    if (booksOnServer)
        return Outcome::Ok;
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("data/sdata.dat"))))
        return Outcome::SideDatabaseMissing;
    if (!QFileInfo::exists(dir.filePath(QStringLiteral("data/data.dat"))))
        return Outcome::MainDatabaseMissing;
    return Outcome::Ok;
}

QString StartupCheck::message(Outcome outcome) {
    switch (outcome) {
    case Outcome::InterfaceMissing:
        return QStringLiteral("文件interface.rez丢失，程序无法正常启动。");
    case Outcome::SideDatabaseMissing:
        return QStringLiteral("文件sdata.dat丢失，程序无法正常启动。");
    case Outcome::MainDatabaseMissing:
        return QStringLiteral(
            "数据文件data.dat丢失，程序无法正常运行。请在程序启动后恢复备份数据或者请求技术支持协助。");
    case Outcome::Ok:
        break;
    }
    // Ok has no message and answers an empty string.
    return QString();
}

} // namespace ledgora

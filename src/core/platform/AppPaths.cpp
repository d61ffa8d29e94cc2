/*
 * Resolves the program folder and the fixed files under it. An override from --home or setHome()
 * wins, then a non-empty LEDGORA_HOME, then the executable's folder. Every path helper is built
 * from home() at the moment of the call.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace ledgora {

namespace {
// A function-local static, created on first use and shared by every call.
QString &homeOverride() {
    static QString dir;
    return dir;
}
} // namespace

void AppPaths::initFromArguments(QStringList &arguments) {
    // Starts at 1 to skip the program name. Only the first --home found is used and removed, and
    // any later one stays in the list.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        // A trailing "--home" with no value after it is left alone.
        if (arg == QLatin1String("--home") && i + 1 < arguments.size()) {
            setHome(arguments.at(i + 1));
            arguments.remove(i, 2);
            return;
        }
        if (arg.startsWith(QLatin1String("--home="))) {
            // mid(7) drops the seven characters of "--home=". For example, "--home=/opt/l" gives
            // "/opt/l".
            setHome(arg.mid(7));
            arguments.remove(i);
            return;
        }
    }
}

// An empty dir clears the override. A relative dir is made absolute against the current folder at
// the time of this call.
void AppPaths::setHome(const QString &dir) { homeOverride() = dir.isEmpty() ? QString() : QDir(dir).absolutePath(); }

QString AppPaths::home() {
    if (!homeOverride().isEmpty())
        return homeOverride();
    // A variable that is set but empty is ignored and falls through to the executable's folder.
    if (qEnvironmentVariableIsSet("LEDGORA_HOME") && !qEnvironmentVariable("LEDGORA_HOME").isEmpty())
        return QDir(qEnvironmentVariable("LEDGORA_HOME")).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString AppPaths::inHome(const QString &relative) { return QDir(home()).filePath(relative); }
QString AppPaths::dataDir() { return inHome(QStringLiteral("data")); }
QString AppPaths::mainDatabase() { return inHome(QStringLiteral("data/data.dat")); }
QString AppPaths::sideDatabase() { return inHome(QStringLiteral("data/sdata.dat")); }
QString AppPaths::interfaceArchive() { return inHome(QStringLiteral("data/interface.rez")); }
QString AppPaths::calendarArchive() { return inHome(QStringLiteral("data/misc.rez")); }
QString AppPaths::banner() { return inHome(QStringLiteral("banner.bmp")); }
QString AppPaths::helpDir() { return inHome(QStringLiteral("help")); }

} // namespace ledgora

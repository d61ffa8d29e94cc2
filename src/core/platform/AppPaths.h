#pragma once

#include <QString>
#include <QStringList>

namespace ledgora {

// The program folder: `--home DIR`, else LEDGORA_HOME, else the executable's folder.
class AppPaths {
public:
    // Takes `--home DIR` (or `--home=DIR`) out of the arguments when present.
    static void initFromArguments(QStringList &arguments);
    static void setHome(const QString &dir);
    static QString home();

    static QString dataDir();
    static QString mainDatabase();      // data/data.dat
    static QString sideDatabase();      // data/sdata.dat
    static QString interfaceArchive();  // data/interface.rez
    static QString calendarArchive();   // data/misc.rez
    static QString banner();            // banner.bmp
    static QString helpDir();           // help/

    static QString inHome(const QString &relative);
};

} // namespace ledgora

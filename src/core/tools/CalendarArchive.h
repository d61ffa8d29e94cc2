#pragma once

#include <QString>

namespace ledgora {

// The perpetual calendar's archive, data/misc.rez, which must open with the backup password.
class CalendarArchive {
public:
    static const QString MissingMessage;
    static const QString DamagedMessage;

    // "" when the archive opens and holds wnlist.htm, else the message to show.
    static QString check(const QString &archivePath, const QString &password);
};

} // namespace ledgora

#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

// The working date that the user confirms at start-up when the internet time was not had.
class WorkingDate {
public:
    static const QString InvalidDateMessage;

    // The box's text: "2026-3-7", "2026/03/07", "2026.3.7" or "2026年3月7日"; an invalid date for
    // anything else or for a year outside 1900-2100.
    static QDate parse(const QString &text);
    // The program's short form, "2026-3-7".
    static QString format(const QDate &date);
    // Makes the program's clock read the date at the current time of day; the system clock is left alone.
    static void apply(const QDate &date);
};

} // namespace ledgora

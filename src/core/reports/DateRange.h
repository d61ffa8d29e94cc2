#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

// A closed range of days, both ends included.
struct DateRange {
    QDate start;
    QDate end;

    bool operator==(const DateRange &) const = default;

    // The bounds of the day-texts of a range for `text >= ? AND text < ?` on stored ISO dates, a time
    // after the date included. The upper one is the end day's text with "~" after it, above any time
    // written there, so that 9999-12-31 (whose next day has no four-digit year) still counts.
    static QString fromText(const QDate &start) { return start.toString(Qt::ISODate); }
    static QString pastText(const QDate &end) { return end.toString(Qt::ISODate) + QLatin1Char('~'); }
};

} // namespace ledgora

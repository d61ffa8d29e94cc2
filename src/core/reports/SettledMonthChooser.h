#pragma once

#include "DateRange.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

namespace ledgora {

class Database;

// The month chooser of the ledgers: "按日期范围", every settled month of `customer_yjlist` in its order,
// then "本月". Item numbers are positions in items().
class SettledMonthChooser {
public:
    static const QString ByRangeText;   // "按日期范围"
    static const QString ThisMonthText; // "本月"

    // Reads the settled months once. Throws DbError.
    explicit SettledMonthChooser(Database &db);

    QStringList items() const;
    int byRangeItem() const { return 0; }
    int thisMonthItem() const { return static_cast<int>(m_months.size()) + 1; }

    // The item a refresh of start..end selects: "本月" when start is the period start, else the settled
    // month with exactly these dates, else "按日期范围".
    int itemFor(const QDate &start, const QDate &end, const QDate &periodStart) const;
    // The dates an item stands for; nullopt for "按日期范围" (the user edits the dates), an unknown item
    // or a settled month whose dates cannot be read.
    std::optional<DateRange> rangeFor(int item, const QDate &periodStart, const QDate &today) const;

    // "本月" and the ledgers' opening range: the period start to today, or the period start alone when
    // today is earlier.
    static DateRange thisMonth(const QDate &periodStart, const QDate &today);

private:
    struct Month {
        QString name;
        QDate start;
        QDate end;
    };
    QList<Month> m_months;
};

} // namespace ledgora

/*
 * Reads the settled months from customer_yjlist once, in 编号 order, and maps between chooser items
 * and date ranges. Item 0 is by-range, items 1..n are the months and n+1 is this month. itemFor
 * finds the item for a pair of dates, and rangeFor gives the dates for an item.
 */
#include "SettledMonthChooser.h"

#include "db/Database.h"
#include "db/SettingsStore.h"

namespace ledgora {

namespace {

// Month-end writes ISO dates; rows from older books may carry the short form.
QDate storedDate(const QVariant &value) {
    // The ISO form is tried first, then SettingsStore::parseDate. Text neither can read gives an
    // invalid date, which rangeFor later turns into nullopt.
    const QString text = value.toString().trimmed();
    const QDate iso = QDate::fromString(text, Qt::ISODate);
    return iso.isValid() ? iso : SettingsStore::parseDate(text);
}

} // namespace

const QString SettledMonthChooser::ByRangeText = QStringLiteral("按日期范围");
const QString SettledMonthChooser::ThisMonthText = QStringLiteral("本月");

SettledMonthChooser::SettledMonthChooser(Database &db) {
    Statement st = db.prepare(
        QStringLiteral("SELECT monthname, istartdate, ienddate FROM customer_yjlist ORDER BY 编号"));
    while (st.next())
        m_months.append({st.text(0), storedDate(st.value(1)), storedDate(st.value(2))});
}

QStringList SettledMonthChooser::items() const {
    QStringList out{ByRangeText};
    for (const Month &month : m_months)
        out.append(month.name);
    out.append(ThisMonthText);
    return out;
}

int SettledMonthChooser::itemFor(const QDate &start, const QDate &end, const QDate &periodStart) const {
    // The period start is checked first, so a settled month that begins on the period start still
    // selects "本月".
    if (start == periodStart)
        return thisMonthItem();
    // If two months share the same dates, the first in 编号 order wins.
    for (int i = 0; i < m_months.size(); ++i) {
        if (m_months.at(i).start == start && m_months.at(i).end == end)
            return i + 1;
    }
    return byRangeItem();
}

std::optional<DateRange> SettledMonthChooser::rangeFor(int item, const QDate &periodStart,
                                                       const QDate &today) const {
    if (item == thisMonthItem())
        return thisMonth(periodStart, today);
    // This rejects 0 ("按日期范围"), negative items and items past the last month.
    if (item < 1 || item > m_months.size())
        return std::nullopt;
    const Month &month = m_months.at(item - 1);
    if (!month.start.isValid() || !month.end.isValid())
        return std::nullopt;
    return DateRange{month.start, month.end};
}

DateRange SettledMonthChooser::thisMonth(const QDate &periodStart, const QDate &today) {
    // For example, period start 2026-3-1 with today 2026-2-20 gives 2026-3-1..2026-3-1.
    return {periodStart, today >= periodStart ? today : periodStart};
}

} // namespace ledgora

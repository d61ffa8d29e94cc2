#include "BookState.h"

#include "CompanyDetails.h"
#include "db/Database.h"
#include "db/SettingsStore.h"

namespace ledgora {

bool BookState::inUse() const {
    return SettingsStore(m_db).booksInUse();
}

QDate BookState::periodStart(const QDate &today) const {
    return SettingsStore(m_db).periodStart(today);
}

namespace {

// A date the closing wrote: ISO text, or any separator in older books; invalid when absent or unreadable.
QDate storedDate(const QVariant &stored) {
    const QString text = stored.toString().trimmed();
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? date : SettingsStore::parseDate(text);
}

} // namespace

QDate BookState::lastSettlementEnd() const {
    const QDate date = storedDate(
        m_db.scalar(QStringLiteral("SELECT ienddate FROM customer_yjlist ORDER BY 编号 DESC LIMIT 1")));
    // A settlement row always carries its end date; one that cannot be read counts as none.
    return date.isValid() ? date : noSettlementDate();
}

// The year list keeps no end date: the year-end opens the next period on the day after it (`lastjc`) and
// empties the month list. The first month settled after it starts on that day, and undoing months moves
// `lastjc` back to that day at the earliest.
QDate BookState::lastYearEnd() const {
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM customer_backupyearlist LIMIT 1")).isValid())
        return noSettlementDate();
    QDate next = storedDate(
        m_db.scalar(QStringLiteral("SELECT istartdate FROM customer_yjlist ORDER BY 编号 LIMIT 1")));
    if (!next.isValid())
        next = SettingsStore(m_db).date(QStringLiteral("lastjc"));
    return next.isValid() ? next.addDays(-1) : noSettlementDate();
}

QDate BookState::settledThrough() const {
    return qMax(lastSettlementEnd(), lastYearEnd());
}

QDate BookState::openingDate() const {
    return SettingsStore(m_db).date(QStringLiteral("opendate"));
}

int BookState::monthEndCount() const {
    return SettingsStore(m_db).value(QStringLiteral("jccount")).trimmed().toInt();
}

void BookState::setMonthEndCount(int count) {
    SettingsStore(m_db).setValue(QStringLiteral("jccount"), QString::number(count));
}

void BookState::setPeriodStart(const QDate &day) {
    SettingsStore(m_db).setValue(QStringLiteral("lastjc"),
                                 day.isValid() ? day.toString(Qt::ISODate) : QStringLiteral(""));
}

QString BookState::keptCategoryId() const {
    const QString id = SettingsStore(m_db).value(QStringLiteral("kjkmID_yhje")).trimmed();
    return id.isEmpty() ? QString::fromLatin1(DefaultKeptCategoryId) : id;
}

QString BookState::companyName() const {
    return CompanyDetails::readName(m_db);
}

QString BookState::receivableLimit() const {
    return SettingsStore(m_db).value(QStringLiteral("ysksx"));
}

QString BookState::payableLimit() const {
    return SettingsStore(m_db).value(QStringLiteral("yfksx"));
}

} // namespace ledgora

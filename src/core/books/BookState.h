#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

class Database;

// What the books keep about themselves in their settings and closing rows, read afresh on each call
// so that another program writing the same books is never answered from a stale copy. The setters
// write through the same Database, so a closing's writes stay inside its transaction.
class BookState {
public:
    // Days between two vouchers above which posting asks whether the date is right.
    static constexpr int DayGapLimit = 3;
    static constexpr const char *DefaultKeptCategoryId = "9527";

    explicit BookState(Database &db) : m_db(db) {}

    // The end date the books count as settled when no month-end has been made yet.
    static QDate noSettlementDate() { return QDate(1979, 12, 17); }

    // The books are in use once the first voucher is posted (SettingsStore::booksInUse).
    bool inUse() const;
    // First day of the open period: `lastjc`, else `opendate`, else today.
    QDate periodStart(const QDate &today) const;
    // `ienddate` of the last month-end by its number, or noSettlementDate().
    QDate lastSettlementEnd() const;
    // The end date of the last year-end, or noSettlementDate() when no year has been settled.
    QDate lastYearEnd() const;
    // The last day that no voucher may be posted or reversed on: the later of the last month-end's end
    // and the last year-end's, since a settled year's ledgers are archived and emptied.
    QDate settledThrough() const;
    // `opendate`: the day the books went into use; invalid before.
    QDate openingDate() const;
    // `jccount`: month-ends made in the current year (empty counts as 0).
    int monthEndCount() const;
    void setMonthEndCount(int count);
    // `lastjc` as ISO text: the first day of the period a month-end or a year-end opened; an invalid day
    // empties it, so that the period starts at `opendate` again.
    void setPeriodStart(const QDate &day);
    // `kjkmID_yhje`, or DefaultKeptCategoryId when missing or empty.
    QString keptCategoryId() const;
    // "公司名称" of the company details.
    QString companyName() const;
    // `ysksx` and `yfksx` as stored.
    QString receivableLimit() const;
    QString payableLimit() const;

private:
    Database &m_db;
};

} // namespace ledgora

/*
 * Reads one partner's rows from the partner ledger, oldest entry first, either all of them or
 * those in a day range. It also builds the title, print caption and default dates the detail view
 * shows. Each query's statement is prepared on first use, kept, and reset before each binding.
 * read turns the columns, in the order of Columns, into rows and resets the statement when done.
 */
#include "PartnerDetailLedger.h"

#include "ReportTexts.h"
#include "SettledMonthChooser.h"
#include "db/Database.h"

namespace ledgora {

namespace {

const char *const Columns = "编号, idate, showdate, djno, zy, j, d, ye, hr";

// Only the first ten characters count, so a time after the date is ignored; a blank or malformed
// text gives an invalid date.
QDate isoDate(const QString &text) {
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace

PartnerDetailLedger::PartnerDetailLedger(Database &db) : m_db(db) {}

std::vector<PartnerLedgerRow> PartnerDetailLedger::wholeHistory(const QString &partnerId) {
    if (!m_all) {
        m_all.emplace(m_db, QStringLiteral("SELECT %1 FROM customer_lsz_wlfx WHERE wldwid=? ORDER BY 编号")
                                .arg(QString::fromUtf8(Columns)));
    }
    m_all->reset();
    m_all->bind(1, partnerId);
    return read(*m_all);
}

std::vector<PartnerLedgerRow> PartnerDetailLedger::rows(const QString &partnerId, const QDate &start,
                                                        const QDate &end) {
    if (!m_range) {
        m_range.emplace(m_db, QStringLiteral("SELECT %1 FROM customer_lsz_wlfx WHERE wldwid=? AND idate >= ? "
                                             "AND idate < ? ORDER BY 编号")
                                  .arg(QString::fromUtf8(Columns)));
    }
    m_range->reset();
    // The upper bound is the end day's text followed by "~", so a row stamped later that day still
    // falls below it.
    m_range->bind(1, partnerId).bind(2, DateRange::fromText(start)).bind(3, DateRange::pastText(end));
    return read(*m_range);
}

std::vector<PartnerLedgerRow> PartnerDetailLedger::read(Statement &st) {
    std::vector<PartnerLedgerRow> out;
    while (st.next()) {
        PartnerLedgerRow row;
        row.entryId = st.integer(0);
        row.date = isoDate(st.text(1));
        row.shownDate = isoDate(st.text(2));
        row.number = st.text(3);
        row.summary = st.text(4);
        row.debit = Money::fromFen(st.integer(5));
        row.credit = Money::fromFen(st.integer(6));
        row.balance = Money::fromFen(st.integer(7));
        row.red = st.integer(8) == 1;
        out.push_back(std::move(row));
    }
    st.reset();
    return out;
}

DateRange PartnerDetailLedger::wholeHistoryRange(const std::vector<PartnerLedgerRow> &rows,
                                                 const QDate &periodStart, const QDate &today) {
    DateRange range = SettledMonthChooser::thisMonth(periodStart, today);
    // With no rows, or an undated first row, the start stays as thisMonth gives it.
    if (!rows.empty() && rows.front().date.isValid())
        range.start = rows.front().date;
    return range;
}

QString PartnerDetailLedger::title(const QString &partnerName, const QDate &start, const QDate &end) {
    return partnerName + QLatin1Char(' ') + ReportTexts::rangeText(start, end) +
           QStringLiteral(" 往来明细帐");
}

QString PartnerDetailLedger::printBalanceCaption(const std::vector<PartnerLedgerRow> &rows) {
    // The last row's running balance is the partner's balance after the whole list; with no rows
    // zero is shown.
    const Money last = rows.empty() ? Money() : rows.back().balance;
    return QStringLiteral("(应收余额合计：") + last.toFixed() + QLatin1Char(')');
}

} // namespace ledgora

/*
 * Builds the cash journal. load runs one query over the cash ledger joined to the voucher
 * register, splits the rows by sign into receipts and payments with running totals, and sorts each
 * list by entry. handlers lists the choices for the handler filter, and title, voucherFor and
 * amountText format the result.
 */
#include "CashJournal.h"

#include "DateRange.h"
#include "ReportTexts.h"
#include "db/Database.h"

#include <algorithm>

namespace ledgora {

const QString CashJournal::AllHandlersText = QStringLiteral("全部");

// "全部" always comes first, then one "<number>-<name>" per staff member in row-key order.
QStringList CashJournal::handlers() {
    QStringList out{AllHandlersText};
    Statement st = m_db.prepare(
        QStringLiteral("SELECT 职员编号, 职员姓名 FROM customer_members ORDER BY %1").arg(m_db.rowKey()));
    while (st.next())
        out.append(st.text(0) + QLatin1Char('-') + st.text(1));
    return out;
}

// The register row joined is the first of the number: a reversal adds a second row with the same number.
// Rows come in date order from the index and are put in entry order here (see CashFlowLedger::rows).
CashJournal::Result CashJournal::load(const QDate &start, const QDate &end, const QString &handler) {
    const bool everyone = handler.isEmpty() || handler == AllHandlersText;
    // The two forms differ only by the handler condition, so each is prepared once and kept: slot
    // 0 for every handler, slot 1 for one.
    std::optional<Statement> &cached = m_statements[everyone ? 0 : 1];
    if (!cached) {
        cached.emplace(
            m_db,
            QStringLiteral(
                "SELECT x.帐款编号, x.单据编号, x.金额, c.单据类型, c.说明, c.编号 FROM customer_lsz_xj x "
                "LEFT JOIN customer_lc c ON c.编号 = "
                "(SELECT min(编号) FROM customer_lc WHERE 单据编号 = x.单据编号) "
                "WHERE x.录入时间 >= ? AND x.录入时间 < ? AND x.hr <> 1 AND x.hrfix <> 1 "
                "AND x.金额 <> 0 %1")
                .arg(everyone ? QString() : QStringLiteral("AND x.操作员 = ?")));
    }
    Statement &st = *cached;
    st.reset();
    st.bind(1, DateRange::fromText(start)).bind(2, DateRange::pastText(end));
    // The handler is bound as given, so it must equal 操作员 exactly.
    if (!everyone)
        st.bind(3, handler);

    Result result;
    while (st.next()) {
        JournalRow row;
        row.entryId = st.integer(0);
        row.number = st.text(1);
        const Money amount = Money::fromFen(st.integer(2));
        row.kind = st.text(3);
        row.summary = st.text(4);
        row.registerId = st.integer(5);
        // The query drops zero amounts, so the else branch holds only negatives: -250 goes to
        // payments as 250 and adds 250 to paid.
        if (amount > Money()) {
            row.amount = amount;
            result.received += amount;
            result.receipts.push_back(std::move(row));
        } else {
            row.amount = -amount;
            result.paid += row.amount;
            result.payments.push_back(std::move(row));
        }
    }
    st.reset();
    for (std::vector<JournalRow> *rows : {&result.receipts, &result.payments}) {
        const auto byEntry = [](const JournalRow &a, const JournalRow &b) { return a.entryId < b.entryId; };
        if (!std::is_sorted(rows->begin(), rows->end(), byEntry))
            std::sort(rows->begin(), rows->end(), byEntry);
    }
    return result;
}

QString CashJournal::title(const QString &company, const QDate &start, const QDate &end,
                           const QString &handler) {
    // A single day shows one date, and a longer span shows the range text.
    const QString days = start == end ? ReportTexts::dateText(start) : ReportTexts::rangeText(start, end);
    return company + days + QStringLiteral("现金日记       经手人：") + handler;
}

std::optional<VoucherLink> CashJournal::voucherFor(const JournalRow &row) {
    return VoucherLink::fromType(row.kind, row.registerId);
}

QString CashJournal::amountText(Money amount) {
    return amount.toShortest();
}

} // namespace ledgora

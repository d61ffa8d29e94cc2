/*
 * Works out each partner's receivable or payable from the partner ledger and supplies what the
 * reconciliation grid needs around it. ledgerSums sums debits less credits per partner in one
 * grouped query, optionally bounded by dates. listed reads the partners in id order and splits
 * each sum into a receivable or a payable. shown, clicked, isBold and the text functions then work
 * only on the resulting rows.
 */
#include "PartnerReconciliation.h"

#include "ReportTexts.h"
#include "db/Database.h"

#include <QHash>
#include <algorithm>

namespace ledgora {

const QString PartnerReconciliation::NoRowsText = QStringLiteral("没有记录可以查询");

// Reversed rows and their compensating rows cancel out, so every row counts and the (wldwid, j, d)
// index covers the grouped pass.
std::vector<PartnerBalanceRow> PartnerReconciliation::compute(Database &db, const Progress &progress) {
    // Both dates invalid, so there is no WHERE clause and every ledger row counts.
    return listed(db, ledgerSums(db, QDate(), QDate()), progress);
}

std::vector<PartnerBalanceRow> PartnerReconciliation::compute(Database &db, const QDate &through,
                                                              const Progress &progress) {
    // Only the upper end is bounded, so this is the balance at the end of through, not the
    // movement of a period.
    return listed(db, ledgerSums(db, QDate(), through), progress);
}

QHash<QString, qint64> PartnerReconciliation::ledgerSums(Database &db, const QDate &from,
                                                         const QDate &through) {
    QStringList conditions;
    QVariantList values;
    if (from.isValid()) {
        conditions << QStringLiteral("idate>=?");
        values << DateRange::fromText(from);
    }
    if (through.isValid()) {
        conditions << QStringLiteral("idate<?");
        values << DateRange::pastText(through);
    }
    QString sql = QStringLiteral("SELECT wldwid, SUM(j) - SUM(d) FROM customer_lsz_wlfx");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    Statement st = db.prepare(sql + QStringLiteral(" GROUP BY wldwid"));
    st.bindAll(values);
    QHash<QString, qint64> sums;
    // Ids are trimmed and their sums added, so groups "12" and " 12" merge into one entry for 12.
    while (st.next())
        sums[st.text(0).trimmed()] += st.integer(1);
    return sums;
}

std::vector<PartnerBalanceRow> PartnerReconciliation::listed(Database &db, const QHash<QString, qint64> &sums,
                                                             const Progress &progress) {
    std::vector<PartnerBalanceRow> rows;
    Statement st =
        db.prepare(QStringLiteral("SELECT id, 单位名称 FROM customer_wldw WHERE pro=? ORDER BY id"));
    st.bind(1, QStringLiteral("det"));
    while (st.next()) {
        PartnerBalanceRow row;
        row.partnerId = st.integer(0);
        row.name = st.text(1);
        rows.push_back(std::move(row));
    }

    const int total = static_cast<int>(rows.size());
    for (int i = 0; i < total; ++i) {
        PartnerBalanceRow &row = rows[static_cast<size_t>(i)];
        // Looked up by the id's decimal text; a partner with no ledger rows gets 0.
        const Money diff = Money::fromFen(sums.value(QString::number(row.partnerId)));
        // A sum of 500 fen becomes receivable 5.00, one of -500 payable 5.00; zero leaves both at
        // zero.
        if (diff > Money())
            row.receivable = diff;
        else if (diff < Money())
            row.payable = -diff;
        // Progress runs after all partners are read, from (1, 40) up to (40, 40) for 40 partners.
        if (progress)
            progress(i + 1, total);
    }
    return rows;
}

PartnerReconciliation::Totals PartnerReconciliation::totals(const std::vector<PartnerBalanceRow> &rows) {
    Totals out;
    for (const PartnerBalanceRow &row : rows) {
        out.receivable += row.receivable;
        out.payable += row.payable;
    }
    return out;
}

std::vector<PartnerBalanceRow> PartnerReconciliation::shown(const std::vector<PartnerBalanceRow> &rows,
                                                            bool hideZero, SortOrder order) {
    std::vector<PartnerBalanceRow> out;
    out.reserve(rows.size());
    for (const PartnerBalanceRow &row : rows) {
        if (!hideZero || !row.isZero())
            out.push_back(row);
    }
    if (order.column == SortColumn::None)
        return out;
    const auto amount = [column = order.column](const PartnerBalanceRow &row) {
        return column == SortColumn::Receivable ? row.receivable : row.payable;
    };
    // stable_sort keeps ties in input order, which listed gives by id.
    std::stable_sort(out.begin(), out.end(), [&](const PartnerBalanceRow &a, const PartnerBalanceRow &b) {
        return order.descending ? amount(a) > amount(b) : amount(a) < amount(b);
    });
    return out;
}

PartnerReconciliation::SortOrder PartnerReconciliation::clicked(SortOrder current, SortColumn column) {
    // From None or an ascending order the click gives descending, from a descending order
    // ascending, whichever column is clicked: {Receivable, descending} then Payable gives
    // {Payable, ascending}.
    const bool wasDescending = current.column != SortColumn::None && current.descending;
    return {column, !wasDescending};
}

bool PartnerReconciliation::isBold(const PartnerBalanceRow &row, Money receivableLimit, Money payableLimit) {
    // A limit of zero or below turns its check off; receivable 100.00 against a limit of 100.00 is
    // bold.
    if (receivableLimit > Money() && row.receivable >= receivableLimit)
        return true;
    return payableLimit > Money() && row.payable >= payableLimit;
}

QString PartnerReconciliation::receivableTotalText(Money total) {
    return QStringLiteral("应收款合计：") + total.toFixed();
}

QString PartnerReconciliation::payableTotalText(Money total) {
    return QStringLiteral("应付款合计：") + total.toFixed();
}

QString PartnerReconciliation::printTitle(const QString &company, const QDate &start, const QDate &end) {
    return company + QLatin1Char(' ') + ReportTexts::rangeText(start, end) + QStringLiteral(" 往来对帐");
}

} // namespace ledgora

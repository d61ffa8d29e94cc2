/*
 * Tests the partner reconciliation report, which splits each detail partner's net ledger balance
 * into a receivable or a payable amount. compute() reads the books and reports progress once per
 * partner. totals() and the two text helpers build the footer figures. The grid helpers are pure
 * functions over rows: shown() filters and sorts by a SortOrder that clicked() updates, and
 * isBold() compares a row against alert limits.
 */
#include "ReportFixture.h"
#include "reports/PartnerReconciliation.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Sort = PartnerReconciliation::SortColumn;

// Formats each row as name|receivable|payable so whole result lists compare as strings.
QStringList show(const std::vector<PartnerBalanceRow> &rows) {
    QStringList out;
    for (const PartnerBalanceRow &row : rows)
        out.append(row.name + QLatin1Char('|') + row.receivable.toFixed() + QLatin1Char('|') +
                   row.payable.toFixed());
    return out;
}

// Builds a grid row from whole yuan amounts for the tests that need no database.
PartnerBalanceRow partner(const QString &name, qint64 receivable, qint64 payable) {
    PartnerBalanceRow row;
    row.name = name;
    row.receivable = Money::fromYuan(receivable);
    row.payable = Money::fromYuan(payable);
    return row;
}

class ReportReconciliation : public test::ReportBooks {};

} // namespace

// Worked balances: 乙 has 500 paid minus 200 received, so 300 receivable. That holds even though
// the receipt is dated earlier and is under a different account. 丙 has only a 400.5 receipt, so
// 400.50 payable. 戊 nets to zero, and 甲's reversed payment cancels out.
TEST_F(ReportReconciliation, SplitsEveryPartnersWholeLedgerBalanceIntoReceivableOrPayable) {
    const QDate day(2026, 1, 2);
    const QString owes = addPartner(QStringLiteral("乙公司"));
    const QString owed = addPartner(QStringLiteral("丙公司"));
    addPartner(QStringLiteral("丁公司")); // no ledger rows
    const QString even = addPartner(QStringLiteral("戊公司"));
    // A class node, not a detail partner, so it gets no row and no progress step.
    addPartner(QStringLiteral("客户组"), QStringLiteral("class"));

    reverse(money(Kind::Payment, day, QStringLiteral("80")));
    money(Kind::Payment, day, QStringLiteral("500"), QStringLiteral("24"), owes);
    money(Kind::Receipt, QDate(2025, 12, 30), QStringLiteral("200"), QStringLiteral("25"), owes);
    money(Kind::Receipt, day, QStringLiteral("400.5"), QStringLiteral("24"), owed);
    money(Kind::Payment, day, QStringLiteral("100"), QStringLiteral("24"), even);
    money(Kind::Receipt, day, QStringLiteral("100"), QStringLiteral("24"), even);

    QList<std::pair<int, int>> progress;
    const std::vector<PartnerBalanceRow> rows =
        PartnerReconciliation::compute(db, [&progress](int done, int total) {
            progress.append({done, total});
        });

    // One row per detail partner in the order they were added, with zero rows kept; a partner
    // never has both amounts non-zero.
    EXPECT_EQ(show(rows),
              (QStringList{QStringLiteral("甲公司|0.00|0.00"), QStringLiteral("乙公司|300.00|0.00"),
                           QStringLiteral("丙公司|0.00|400.50"), QStringLiteral("丁公司|0.00|0.00"),
                           QStringLiteral("戊公司|0.00|0.00")}));
    EXPECT_EQ(rows.at(1).partnerId, owes.toLongLong());
    // The callback fires once per partner with a running count and the fixed total of five.
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));

    const PartnerReconciliation::Totals totals = PartnerReconciliation::totals(rows);
    EXPECT_EQ(PartnerReconciliation::receivableTotalText(totals.receivable),
              QStringLiteral("应收款合计：300.00"));
    EXPECT_EQ(PartnerReconciliation::payableTotalText(totals.payable), QStringLiteral("应付款合计：400.50"));
}

// Removing every detail partner must give no rows and no progress calls, and the footer still
// shows 0.00.
TEST_F(ReportReconciliation, NoPartnersGiveEmptyRowsAndZeroTotals) {
    db.exec(QStringLiteral("DELETE FROM customer_wldw WHERE pro='det'"));
    int calls = 0;
    const std::vector<PartnerBalanceRow> rows =
        PartnerReconciliation::compute(db, [&calls](int, int) { ++calls; });
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PartnerReconciliation::receivableTotalText(PartnerReconciliation::totals(rows).receivable),
              QStringLiteral("应收款合计：0.00"));
}

// Without hiding, rows keep their input order; hiding drops only c, the row with both amounts
// zero.
TEST(ReportReconciliationGrid, BothColumnsShareOneSortDirectionAndZeroRowsCanBeHidden) {
    const std::vector<PartnerBalanceRow> rows = {
        partner(QStringLiteral("a"), 300, 0), partner(QStringLiteral("b"), 0, 400),
        partner(QStringLiteral("c"), 0, 0), partner(QStringLiteral("d"), 100, 0),
        partner(QStringLiteral("e"), 0, 50)};
    const auto names = [](const std::vector<PartnerBalanceRow> &shown) {
        QString out;
        for (const PartnerBalanceRow &row : shown)
            out += row.name;
        return out;
    };
    PartnerReconciliation::SortOrder order;
    EXPECT_EQ(names(PartnerReconciliation::shown(rows, false, order)), QStringLiteral("abcde"));
    EXPECT_EQ(names(PartnerReconciliation::shown(rows, true, order)), QStringLiteral("abde"));

    // Each click flips the one shared direction, whatever the column. Receivable sorts descending
    // (adbce), then ascending (bceda). Payable then sorts descending (beacd), and Receivable again
    // ascending.
    const struct {
        Sort click;
        QString all;    // ties keep the partners' order
        QString hidden; // without zero rows
    } clicks[] = {
        {Sort::Receivable, QStringLiteral("adbce"), QStringLiteral("adbe")},
        {Sort::Receivable, QStringLiteral("bceda"), QStringLiteral("beda")},
        {Sort::Payable, QStringLiteral("beacd"), QStringLiteral("bead")},
        {Sort::Receivable, QStringLiteral("bceda"), QStringLiteral("beda")},
    };
    for (const auto &c : clicks) {
        order = PartnerReconciliation::clicked(order, c.click);
        EXPECT_EQ(names(PartnerReconciliation::shown(rows, false, order)), c.all);
        EXPECT_EQ(names(PartnerReconciliation::shown(rows, true, order)), c.hidden);
    }
}

// A side is bold when its amount reaches a non-zero limit; a zero limit turns that side's alert
// off, and a zero row is never bold.
TEST(ReportReconciliationGrid, RowsReachingAnAlertAmountAreBold) {
    const struct {
        qint64 receivableLimit;
        qint64 payableLimit;
        PartnerBalanceRow row;
        bool bold;
    } cases[] = {
        {100, 0, partner(QStringLiteral("at limit"), 100, 0), true},
        {100, 0, partner(QStringLiteral("below"), 99, 0), false},
        {100, 0, partner(QStringLiteral("payable without limit"), 0, 500), false},
        {0, 50, partner(QStringLiteral("payable at limit"), 0, 50), true},
        {0, 50, partner(QStringLiteral("receivable without limit"), 500, 0), false},
        {100, 50, partner(QStringLiteral("payable, both limits"), 0, 60), true},
        {100, 50, partner(QStringLiteral("zero row"), 0, 0), false},
    };
    // The row name is streamed into the failure message to show which case failed.
    for (const auto &c : cases) {
        EXPECT_EQ(PartnerReconciliation::isBold(c.row, Money::fromYuan(c.receivableLimit),
                                                Money::fromYuan(c.payableLimit)),
                  c.bold)
            << c.row.name.toStdString();
    }
}

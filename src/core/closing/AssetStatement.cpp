/*
 * Builds the month-end asset statement grid. It first gathers every amount: stock from
 * customer_kucun, cash and bank balances at the period's end, partner receivables and payables
 * after the partner table is refilled, and fixed-asset movements of the period. It then walks an
 * asset tree depth first, writing one row per node and summing the amounts it shows. Two liability
 * rows follow, and the root row's total (assets shown less payables) is written last. Progress
 * counts one step per tree node plus two.
 */
#include "AssetStatement.h"

#include "StatementText.h"
#include "basedata/MoneyAccount.h"
#include "basedata/SubjectTree.h"
#include "db/Database.h"
#include "money/Money.h"
#include "reports/PartnerBalanceTable.h"
#include "reports/PartnerReconciliation.h"

#include <QHash>
#include <optional>

namespace ledgora {

namespace {

using Colour = StatementGrid::Colour;

struct FixedChild {
    qint64 id;
    const char *name;
};
// The fixed children are handed to SubjectTree::build in this order, ahead of the books' own
// categories.
constexpr FixedChild AssetChildren[] = {{AssetStatement::Stock, "库存商品总值"},
                                        {AssetStatement::Cash, "现金"},
                                        {AssetStatement::Bank, "银行存款"},
                                        {AssetStatement::Receivables, "应收款"},
                                        {AssetStatement::FixedAssets, "固定资产"}};

bool isFixedChild(qint64 id) {
    for (const FixedChild &child : AssetChildren)
        if (child.id == id)
            return true;
    return false;
}

// Each fixed child's parent is AssetRoot, given as text because the row's parent field is a
// string. A book category whose id equals a fixed child's is dropped, so each fixed id appears
// once. Other categories are passed on as read.
SubjectTree assetTree(const std::vector<SubjectTree::Row> &categories) {
    std::vector<SubjectTree::Row> rows;
    for (const FixedChild &child : AssetChildren)
        rows.push_back(
            {child.id, QString::number(AssetStatement::AssetRoot), QString::fromUtf8(child.name), {}, {}});
    for (const SubjectTree::Row &row : categories)
        if (!isFixedChild(row.id))
            rows.push_back(row);
    return SubjectTree::build({{AssetStatement::AssetRoot, QStringLiteral("资产合计")}}, rows);
}

// The account's balance at the end of `day`: its running balance less what the ledger moved after that
// day. Taken by date rather than from the last row's running balance, which follows the order of entry.
Money balanceAt(Database &db, const QDate &day, const MoneyAccount &account) {
    // The ledger is one of the two fixed table names.
    const QVariant later =
        db.scalar(QStringLiteral("SELECT SUM(金额) FROM %1 WHERE 录入时间>=?").arg(account.ledger),
                  {DateRange::pastText(day)});
    // Example: a running balance of 1000.00 with 200.00 entered after `day` gives 800.00. With no
    // later rows, SUM is NULL and toLongLong gives 0, so nothing is subtracted.
    return account.balance(db) - Money::fromFen(later.toLongLong());
}

// Debits less credits per gdzc_id over the half-open range from the period's start to the day
// after its end. Ids are trimmed, so padded variants of one id merge, which is why the sum uses +=
// and not =.
QHash<QString, qint64> fixedAssetBalances(Database &db, const DateRange &period) {
    QHash<QString, qint64> balances;
    Statement st = db.prepare(QStringLiteral("SELECT gdzc_id, SUM(j) - SUM(d) FROM customer_lsz_gdzc "
                                             "WHERE idate>=? AND idate<? GROUP BY gdzc_id"));
    st.bind(1, DateRange::fromText(period.start)).bind(2, DateRange::pastText(period.end));
    while (st.next())
        balances[st.text(0).trimmed()] += st.integer(1);
    return balances;
}

} // namespace

AssetStatement::Result AssetStatement::build(Database &db, const DateRange &period,
                                             const std::vector<SubjectTree::Row> &categories,
                                             const QHash<QString, qint64> &partnerSums,
                                             const ClosingProgress &progress) {
    Result out;
    // This tree exists only to list every category below FixedAssets. The root itself is excluded,
    // so the FixedAssets row gets no amount of its own.
    const SubjectTree fixedAssets =
        SubjectTree::build({{FixedAssets, QStringLiteral("固定资产")}}, categories);
    for (const SubjectNode *node : fixedAssets.depthFirst())
        if (!node->isRoot())
            out.fixedAssetIds.append(QString::number(node->id));

    // SUM gives NULL when no row matches. The stock row is then left blank, not 0.00, and adds
    // nothing (see the isNull test below).
    const QVariant stock =
        db.scalar(QStringLiteral("SELECT SUM(期初总价) FROM customer_kucun WHERE ckid=? AND delsy=?"),
                  {QStringLiteral("30"), QStringLiteral("+")});
    const Money cash = balanceAt(db, period.end, MoneyAccount::cash());
    const Money bank = balanceAt(db, period.end, MoneyAccount::bank());
    // The partner rows are read once and serve both the table refill and the receivable and
    // payable totals.
    const std::vector<PartnerBalanceRow> partners = PartnerReconciliation::listed(db, partnerSums);
    PartnerBalanceTable::replace(db, partners);
    const PartnerReconciliation::Totals owed = PartnerReconciliation::totals(partners);
    const QHash<QString, qint64> fixedBalances = fixedAssetBalances(db, period);

    const SubjectTree assets = assetTree(categories);
    const std::vector<const SubjectNode *> nodes = assets.depthFirst();
    // Example: 5 fixed children, 3 other categories and the root make 9 nodes and 11 steps. The
    // loop reports 1 to 9, and the final call jumps to 11.
    const int steps = static_cast<int>(nodes.size()) + 2;
    StatementGrid &grid = out.grid;
    Money sum;
    // Set when the root node is visited. Its amount cell is written only at the end, once the sum
    // and the payables are known.
    int rootRow = -1;
    int done = 0;
    for (const SubjectNode *node : nodes) {
        const int row = grid.addRow();
        if (node->isRoot()) {
            rootRow = row;
            grid.set(row, 0, statementtext::rootName(node->name), Colour::Green, true);
        } else {
            grid.set(row, 0, statementtext::categoryName(*node), Colour::Black);
        }
        // With no amount the cell stays blank and the row adds nothing to the sum. This happens
        // for stock with no rows, for categories outside the fixed children and fixed assets, and
        // for negative fixed-asset balances.
        std::optional<Money> amount;
        if (node->id == Stock && !stock.isNull())
            amount = Money::fromFen(stock.toLongLong());
        else if (node->id == Cash)
            amount = cash;
        else if (node->id == Bank)
            amount = bank;
        else if (node->id == Receivables)
            amount = owed.receivable;
        else if (out.fixedAssetIds.contains(QString::number(node->id))) {
            const Money balance = Money::fromFen(fixedBalances.value(QString::number(node->id)));
            // A negative fixed-asset balance is neither shown nor summed.
            if (!balance.isNegative())
                amount = balance;
        }
        if (amount) {
            grid.set(row, 1, amount->toFixed(), Colour::Green);
            sum += *amount;
        }
        if (progress)
            progress(++done, steps);
    }

    const int liabilities = grid.addRow();
    grid.set(liabilities, 0, statementtext::rootName(QStringLiteral("负债合计")), Colour::Red, true);
    const int payables = grid.addRow();
    // A one-child tree is built only so that categoryName formats the payables row like the
    // category rows above it.
    const SubjectTree liabilityTree =
        SubjectTree::build({{LiabilityRoot, QStringLiteral("负债合计")}},
                           {{Payables, QString::number(LiabilityRoot), QStringLiteral("应付款"), {}, {}}});
    grid.set(payables, 0, statementtext::categoryName(*liabilityTree.find(Payables)), Colour::Black);
    grid.set(payables, 1, owed.payable.toFixed(), Colour::Red);
    // The payables are kept out of sum and subtracted here; for example, 5000.00 less 1200.00
    // gives 3800.00 on the root row.
    grid.set(rootRow, 1, (sum - owed.payable).toFixed(), Colour::Green, true);
    if (progress)
        progress(steps, steps);
    return out;
}

} // namespace ledgora

/*
 * Builds the month-end profit-and-loss grid from the category tree and the closing sums. build()
 * makes one tree under the income root and one under the expense root, and reads the cumulative
 * amounts stored from before the books. Builder then appends rows to the result grid and to the
 * parallel id list: the income section, the expense section, then the profit row. Each section
 * returns its period and year totals, which the profit row subtracts. Progress is reported after
 * each of the two halves.
 */
#include "ProfitLossStatement.h"

#include "StatementText.h"
#include "basedata/SubjectTree.h"
#include "db/Database.h"
#include "money/Money.h"

#include <QHash>

namespace ledgora {

namespace {

using Colour = StatementGrid::Colour;

// `customer_sybsum`: the cumulative amounts kept before the books, by category id (first row counts).
QHash<QString, qint64> storedCumulative(Database &db) {
    // Rows are read in row-key order and only the first one per trimmed id is kept, so a later
    // duplicate never overrides it.
    QHash<QString, qint64> stored;
    Statement st =
        db.prepare(QStringLiteral("SELECT selfid, je FROM customer_sybsum ORDER BY ") + db.rowKey());
    while (st.next()) {
        const QString id = st.text(0).trimmed();
        if (!stored.contains(id))
            stored.insert(id, st.integer(1));
    }
    return stored;
}

// Amounts are kept in fen throughout and only turned into text here, through Money.
QString fixed(qint64 fen) {
    return Money::fromFen(fen).toFixed();
}

// A category's sums: of the period and of the year up to the period's end.
struct Sums {
    qint64 period = 0;
    qint64 year = 0;

    Sums &operator+=(const Sums &other) {
        period += other.period;
        year += other.year;
        return *this;
    }
};

class Builder {
public:
    Builder(const QHash<QString, qint64> &period, const QHash<QString, qint64> &year,
            const QHash<QString, qint64> &stored, const QString &kept, ProfitLossStatement::Result &out)
        : m_period(period), m_year(year), m_stored(stored), m_kept(kept.trimmed()), m_out(out) {}

    // One section: its heading row, then every category below the root. Returns the section's totals.
    Sums section(const SubjectTree &tree, bool expense, const QString &cumulativeKey) {
        const Colour colour = expense ? Colour::Red : Colour::Green;
        // The heading row also stands for the root. If the root had no children, its leaf cells
        // would land in this row before the totals overwrite them.
        const SubjectNode *root = tree.roots().front().get();
        StatementGrid &grid = m_out.grid;
        const int head = grid.addRow();
        grid.set(head, 0, statementtext::rootName(root->name), colour, true);
        m_out.ids.append(QString::number(root->id));
        Sums total;
        // Only nodes without children are summed, so a parent is never counted together with its
        // children. A parent row shows only its stored amount in the cumulative column.
        for (const SubjectNode *node : SubjectTree::branch(root)) {
            int row = head;
            if (node != root) {
                row = grid.addRow();
                grid.set(row, 0, statementtext::categoryName(*node), Colour::Black);
                m_out.ids.append(QString::number(node->id));
                if (const qint64 kept = stored(node->id))
                    grid.set(row, 2, fixed(kept), Colour::Black);
            }
            if (node->hasChildren())
                continue;
            total += leaf(row, node->id, expense, colour);
        }
        grid.set(head, 1, fixed(total.period), colour, true);
        // For expenses the absolute year total is shown, plus the section's stored key ("maxzc").
        // For example, leaves of -50000 and 20000 fen, neither of them kept, count as 50000 and
        // 20000. That gives 70000, and with 10000 stored the cell shows 80000 fen.
        const qint64 shownYear = expense ? qAbs(total.year) : total.year;
        grid.set(head, 2, fixed(shownYear + m_stored.value(cumulativeKey)), colour, true);
        return total;
    }

    void profit(const Sums &income, const Sums &expense) {
        StatementGrid &grid = m_out.grid;
        const int row = grid.addRow();
        grid.set(row, 0, statementtext::rootName(QStringLiteral("利润")), Colour::Black, true);
        // The period profit is the income total minus the expense total. The cumulative profit
        // also adds the stored "maxlr" amount.
        grid.set(row, 1, fixed(income.period - expense.period), Colour::Black, true);
        grid.set(row, 2, fixed(income.year - expense.year + m_stored.value(QStringLiteral("maxlr"))),
                 Colour::Black, true);
    }

private:
    qint64 stored(qint64 id) const { return m_stored.value(QString::number(id)); }

    // A category without sub-categories: its period sum in the amount cell, its sum of the year so far
    // with the stored amount in the cumulative one.
    Sums leaf(int row, qint64 id, bool expense, Colour colour) {
        StatementGrid &grid = m_out.grid;
        const QString key = QString::number(id);
        // Ids missing from the hashes read as 0.
        const Sums sum{m_period.value(key), m_year.value(key)};
        const qint64 kept = stored(id);
        // A zero period sum leaves the amount cell empty.
        grid.set(row, 1, sum.period != 0 ? fixed(shown(sum.period, key, expense)) : QString(), colour);
        if (!expense) {
            grid.set(row, 2, sum.year != 0 ? fixed(sum.year + kept) : QString(), Colour::Black);
            return sum;
        }
        // For expenses, a stored amount is added to the absolute year sum. Without one, a zero
        // year sum leaves the cell empty.
        if (kept != 0)
            grid.set(row, 2, fixed(qAbs(sum.year) + kept), Colour::Black);
        else
            grid.set(row, 2, sum.year != 0 ? fixed(qAbs(sum.year)) : QString(), Colour::Black);
        // The returned sums pass through shown(), so the kept category's sign reaches the section
        // total. For example, kept -300 and another -200 add up to -300 + 200 = -100.
        return {shown(sum.period, key, expense), shown(sum.year, key, expense)};
    }

    // An expense counts as its absolute value, except the kept category's, which keeps its sign.
    qint64 shown(qint64 sum, const QString &key, bool expense) const {
        // m_kept was trimmed in the constructor, and keys are built with QString::number, so they
        // compare as plain digits.
        return expense && key != m_kept ? qAbs(sum) : sum;
    }

    const QHash<QString, qint64> &m_period;
    const QHash<QString, qint64> &m_year;
    const QHash<QString, qint64> &m_stored;
    QString m_kept;
    ProfitLossStatement::Result &m_out;
};

} // namespace

ProfitLossStatement::Result ProfitLossStatement::build(Database &db,
                                                       const std::vector<SubjectTree::Row> &categories,
                                                       const QString &keptCategoryId, const ClosingSums &sums,
                                                       const ClosingProgress &progress) {
    // Both trees come from the same category rows; each holds only the branch under its own root.
    const SubjectTree income = SubjectTree::build({{IncomeRoot, QStringLiteral("收入类")}}, categories);
    const SubjectTree expense = SubjectTree::build({{ExpenseRoot, QStringLiteral("支出类")}}, categories);
    const QHash<QString, qint64> stored = storedCumulative(db);

    Result out;
    Builder builder(sums.periodCategories, sums.yearCategories, stored, keptCategoryId, out);
    const Sums incomeTotal = builder.section(income, false, QStringLiteral("maxsr"));
    // progress is optional and is called only when set.
    if (progress)
        progress(1, 2);
    const Sums expenseTotal = builder.section(expense, true, QStringLiteral("maxzc"));
    builder.profit(incomeTotal, expenseTotal);
    if (progress)
        progress(2, 2);
    return out;
}

} // namespace ledgora

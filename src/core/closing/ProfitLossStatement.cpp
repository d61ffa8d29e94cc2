#include "ProfitLossStatement.h"

#include "StatementText.h"
#include "basedata/SubjectTree.h"
#include "db/Database.h"
#include "money/Money.h"

#include <QHash>

namespace ledgora {

namespace {

using Colour = StatementGrid::Colour;

// Every category's sum of the period in one pass; reversed rows and their compensating rows left out.
QHash<QString, qint64> periodSums(Database &db, const DateRange &period) {
    QHash<QString, qint64> sums;
    Statement st = db.prepare(QStringLiteral("SELECT kmid, SUM(金额) FROM customer_lsz_total WHERE hr<>1 AND "
                                             "hrfix<>1 AND 录入时间>=? AND 录入时间<? "
                                             "GROUP BY kmid"));
    st.bind(1, DateRange::fromText(period.start)).bind(2, DateRange::pastText(period.end));
    while (st.next())
        sums[st.text(0).trimmed()] += st.integer(1);
    return sums;
}

// `customer_sybsum`: the cumulative amounts kept before the books, by category id (first row counts).
QHash<QString, qint64> storedCumulative(Database &db) {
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

QString fixed(qint64 fen) {
    return Money::fromFen(fen).toFixed();
}

class Builder {
public:
    Builder(const QHash<QString, qint64> &sums, const QHash<QString, qint64> &stored, const QString &kept,
            ProfitLossStatement::Result &out)
        : m_sums(sums), m_stored(stored), m_kept(kept.trimmed()), m_out(out) {}

    // One section: its heading row, then every category below the root. Returns the section's total.
    qint64 section(const SubjectTree &tree, bool expense, const QString &cumulativeKey) {
        const Colour colour = expense ? Colour::Red : Colour::Green;
        const SubjectNode *root = tree.roots().front().get();
        StatementGrid &grid = m_out.grid;
        const int head = grid.addRow();
        grid.set(head, 0, statementtext::rootName(root->name), colour, true);
        m_out.ids.append(QString::number(root->id));
        qint64 total = 0;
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
        grid.set(head, 1, fixed(total), colour, true);
        const qint64 shownTotal = expense ? qAbs(total) : total;
        grid.set(head, 2, fixed(shownTotal + m_stored.value(cumulativeKey)), colour, true);
        return total;
    }

    void profit(qint64 income, qint64 expense) {
        StatementGrid &grid = m_out.grid;
        const int row = grid.addRow();
        const qint64 profit = income - expense;
        grid.set(row, 0, statementtext::rootName(QStringLiteral("利润")), Colour::Black, true);
        grid.set(row, 1, fixed(profit), Colour::Black, true);
        grid.set(row, 2, fixed(profit + m_stored.value(QStringLiteral("maxlr"))), Colour::Black, true);
    }

private:
    qint64 stored(qint64 id) const { return m_stored.value(QString::number(id)); }

    // A category without sub-categories: its period sum in the amount cell and into the cumulative one.
    qint64 leaf(int row, qint64 id, bool expense, Colour colour) {
        StatementGrid &grid = m_out.grid;
        const qint64 sum = m_sums.value(QString::number(id));
        const qint64 kept = stored(id);
        if (!expense) {
            if (sum == 0) {
                grid.set(row, 1, QString(), colour);
                grid.set(row, 2, QString(), Colour::Black);
                return 0;
            }
            grid.set(row, 1, fixed(sum), colour);
            grid.set(row, 2, fixed(sum + kept), Colour::Black);
            return sum;
        }
        const qint64 shown = QString::number(id) == m_kept ? sum : qAbs(sum);
        if (sum != 0)
            grid.set(row, 1, fixed(shown), colour);
        if (kept != 0)
            grid.set(row, 2, fixed(qAbs(sum) + kept), Colour::Black);
        else
            grid.set(row, 2, sum != 0 ? fixed(qAbs(sum)) : QString(), Colour::Black);
        return sum != 0 ? shown : 0;
    }

    const QHash<QString, qint64> &m_sums;
    const QHash<QString, qint64> &m_stored;
    QString m_kept;
    ProfitLossStatement::Result &m_out;
};

} // namespace

ProfitLossStatement::Result ProfitLossStatement::build(Database &db, const DateRange &period,
                                                       const std::vector<SubjectTree::Row> &categories,
                                                       const QString &keptCategoryId,
                                                       const ClosingProgress &progress) {
    const SubjectTree income = SubjectTree::build({{IncomeRoot, QStringLiteral("收入类")}}, categories);
    const SubjectTree expense = SubjectTree::build({{ExpenseRoot, QStringLiteral("支出类")}}, categories);
    const QHash<QString, qint64> sums = periodSums(db, period);
    const QHash<QString, qint64> stored = storedCumulative(db);

    Result out;
    Builder builder(sums, stored, keptCategoryId, out);
    const qint64 incomeTotal = builder.section(income, false, QStringLiteral("maxsr"));
    if (progress)
        progress(1, 2);
    const qint64 expenseTotal = builder.section(expense, true, QStringLiteral("maxzc"));
    builder.profit(incomeTotal, expenseTotal);
    if (progress)
        progress(2, 2);
    return out;
}

} // namespace ledgora

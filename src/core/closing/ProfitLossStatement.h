#pragma once

#include "ClosingProgress.h"
#include "ClosingSums.h"
#include "StatementGrid.h"
#include "basedata/SubjectTree.h"

#include <QStringList>

namespace ledgora {

class Database;

// The month-end profit-and-loss statement: the income categories (below subject 3) and the expense
// categories (below subject 4) with what was booked on them in the period and in the business year up to
// the period's end (with the amounts stored from before the books), and the profit. Columns: name, amount
// of the period, cumulative amount.
class ProfitLossStatement {
public:
    static constexpr qint64 IncomeRoot = 3;
    static constexpr qint64 ExpenseRoot = 4;

    struct Result {
        StatementGrid grid{3};
        QStringList ids; // 3, the income categories, 4, the expense categories, in row order
    };

    // `categories`: SubjectTree::readRows of the books; `keptCategoryId`: the expense category whose period
    // sum keeps its sign; `sums`: the categories' sums of the period and of the year. Throws DbError.
    static Result build(Database &db, const std::vector<SubjectTree::Row> &categories,
                        const QString &keptCategoryId, const ClosingSums &sums,
                        const ClosingProgress &progress = {});
};

} // namespace ledgora

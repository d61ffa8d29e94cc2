#pragma once

#include "ClosingProgress.h"
#include "StatementGrid.h"
#include "basedata/SubjectTree.h"
#include "reports/DateRange.h"

#include <QStringList>

#include <QHash>

namespace ledgora {

class Database;

// The month-end asset statement: stock, the cash and bank balances and the partners' receivables at the
// period's end, and the fixed-asset categories of the period, with their total less the payables at the
// period's end. Columns: name, amount, all in "0.00" form. Refills `customer_wlz` with the partners'
// balances at the period's end on the way, as the reconciliation does for the whole ledger.
class AssetStatement {
public:
    static constexpr qint64 AssetRoot = 1;
    static constexpr qint64 LiabilityRoot = 2;
    static constexpr qint64 Stock = 22;
    static constexpr qint64 FixedAssets = 23;
    static constexpr qint64 Cash = 24;
    static constexpr qint64 Bank = 25;
    static constexpr qint64 Receivables = 27;
    static constexpr qint64 Payables = 29;

    struct Result {
        StatementGrid grid{2};
        QStringList fixedAssetIds; // the categories below 固定资产, in tree order
    };

    // `categories`: SubjectTree::readRows of the books; `partnerSums`: every partner's balance at the
    // period's end (ClosingSums::partners). Throws DbError.
    static Result build(Database &db, const DateRange &period,
                        const std::vector<SubjectTree::Row> &categories,
                        const QHash<QString, qint64> &partnerSums, const ClosingProgress &progress = {});
};

} // namespace ledgora

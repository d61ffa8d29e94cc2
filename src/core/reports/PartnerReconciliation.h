#pragma once

#include "DateRange.h"
#include "PartnerBalanceRow.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace ledgora {

class Database;

// Every partner's receivable or payable from the whole partner ledger (`customer_lsz_wlfx`), with the
// totals, the bold rule and the sort order the reconciliation grid uses.
class PartnerReconciliation {
public:
    // Called after each partner with the partners done so far and their number.
    using Progress = std::function<void(int done, int total)>;

    enum class SortColumn { None, Receivable, Payable };
    struct SortOrder {
        SortColumn column = SortColumn::None;
        bool descending = false;
    };
    struct Totals {
        Money receivable;
        Money payable;
    };

    static const QString NoRowsText; // "没有记录可以查询"

    // Every partner (`pro` "det") in id order; one grouped pass over the partner ledger. Throws DbError.
    static std::vector<PartnerBalanceRow> compute(Database &db, const Progress &progress = {});
    // The same from the partner ledger's rows dated up to `through` only: the balances at that day's end.
    static std::vector<PartnerBalanceRow> compute(Database &db, const QDate &through,
                                                  const Progress &progress = {});
    static Totals totals(const std::vector<PartnerBalanceRow> &rows);
    // Every partner's sum of the partner ledger (debits less credits) by partner id, from the rows dated
    // `from` to `through` (an invalid date leaves that end open). Throws DbError.
    static QHash<QString, qint64> ledgerSums(Database &db, const QDate &from, const QDate &through);
    // Every partner (`pro` "det") in id order, with the balance `sums` holds for it. Throws DbError.
    static std::vector<PartnerBalanceRow> listed(Database &db, const QHash<QString, qint64> &sums,
                                                 const Progress &progress = {});

    // The rows the grid shows: without the all-zero ones when `hideZero`, in `order` (ties keep id order).
    static std::vector<PartnerBalanceRow> shown(const std::vector<PartnerBalanceRow> &rows, bool hideZero,
                                                SortOrder order);
    // A click on a column's caption: the two columns share one direction, so the first click on either
    // sorts descending and each later click flips the direction.
    static SortOrder clicked(SortOrder current, SortColumn column);

    // Bold when a limit above zero is reached: receivable against `ysksx`, else payable against `yfksx`.
    static bool isBold(const PartnerBalanceRow &row, Money receivableLimit, Money payableLimit);

    static QString receivableTotalText(Money total); // "应收款合计：" + "0.00" form
    static QString payableTotalText(Money total);    // "应付款合计：" + "0.00" form
    // "<company> <start> 至 <end> 往来对帐".
    static QString printTitle(const QString &company, const QDate &start, const QDate &end);
};

} // namespace ledgora

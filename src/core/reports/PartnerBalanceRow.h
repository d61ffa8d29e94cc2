#pragma once

#include "money/Money.h"

#include <QString>

namespace ledgora {

// One partner of the reconciliation: at most one of the two amounts is above zero.
struct PartnerBalanceRow {
    qint64 partnerId = 0; // `customer_wldw` `id` (the partner ledger's `wldwid`)
    QString name;         // `单位名称`, shown as 单位全名
    Money receivable;     // 应收款: what the partner owes, 0 or positive
    Money payable;        // 应付款: what is owed to the partner, 0 or positive

    bool isZero() const { return receivable.isZero() && payable.isZero(); }
};

} // namespace ledgora

#pragma once

#include "money/Money.h"

#include <QString>

namespace ledgora {

// One cash receipt or payment of the journal, with its voucher's register details.
struct JournalRow {
    qint64 entryId = 0; // the cash ledger's `帐款编号`
    QString number;     // `单据编号` of the ledger row
    QString kind;    // the voucher's `单据类型`, shown as 单据类型; empty when it is not registered
    QString summary; // the voucher's `说明`; empty when it is not registered
    Money amount;    // the ledger amount without its sign
    qint64 registerId = 0; // the voucher's `customer_lc` `编号`; 0 when it is not registered
};

} // namespace ledgora

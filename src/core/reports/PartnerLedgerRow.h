#pragma once

#include "money/Money.h"

#include <QDate>
#include <QString>

namespace ledgora {

// One row of a partner's ledger (`customer_lsz_wlfx`) as the detail ledger lists it.
struct PartnerLedgerRow {
    qint64 entryId = 0; // `编号`, the order the rows were written in
    QDate date;         // `idate`, the voucher date
    QDate shownDate;    // `showdate`: set on a voucher's first row only, invalid on the others
    QString number;     // `djno`
    QString summary;    // `zy`
    Money debit;        // `j`, shown as 增加: raises what the partner owes
    Money credit;       // `d`, shown as 减少: lowers it
    Money balance;      // `ye`, shown as 应收余额: the partner's balance after the row
    bool red = false;   // `hr` = 1: a reversed voucher's row or its compensating row
};

} // namespace ledgora

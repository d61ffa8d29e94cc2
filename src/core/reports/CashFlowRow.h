#pragma once

#include "money/Money.h"

#include <QDate>
#include <QString>

namespace ledgora {

// One row of the cash or bank ledger as the cash-flow ledger lists it.
struct CashFlowRow {
    qint64 entryId = 0; // `帐款编号`, the order the rows were written in
    QString number;     // `单据编号`
    QDate date;         // `录入时间`
    QString summary;    // `摘要`
    QString kind;       // `收支种类`, shown as 单据类别
    QString handler;    // `操作员`, shown as 经手人
    Money amount;       // `金额`, signed: money into the account is positive
    Money balance;      // `余额`, the account balance after this row
    QString remark;     // `备注`, shown as 说明
    QString typer;      // `typer`, shown as 录入员
    bool red = false;   // the row's voucher was reversed, or the row itself reverses one
};

} // namespace ledgora

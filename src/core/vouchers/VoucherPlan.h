#pragma once

#include "Voucher.h"
#include "basedata/MoneyAccount.h"

#include <QList>
#include <QVariant>

namespace ledgora {

// The ledger rows one voucher writes, before the running balances are known. Posting writes a plan as
// it is; a red reversal writes its compensating plan.
struct VoucherPlan {
    struct PartnerRow {
        Money j;
        Money d;
        QString text; // `zy`
    };
    struct TotalRow {
        QString customer; // `客户名称`
        QString subject;  // `收支种类`
        QString account;  // `类别`
        QString kmid;
        Money amount; // `金额`
        Money step;   // how the running `余额` figure moves
        Money realje;
        QString softcraft;
    };
    struct MoneyRow {
        MoneyAccount::Id ledger = MoneyAccount::Id::Cash; // the ledger it goes to and the balance it moves
        QString customer;
        QString account; // `类别`
        Money amount;    // signed: money into the account is positive
        Money realje;
        QVariant yfys; // null for the cash expense slip
        QString softcraft;
        QString summary; // `摘要`
    };

    QString summary;           // `说明` of the header and `摘要` of the ledger rows
    QList<PartnerRow> partner; // lines first, then the settlement row
    QList<TotalRow> totals;
    QList<MoneyRow> money;     // in writing order; the transfer writes a cash and a bank row per line
    bool compensating = false; // rows of a red reversal: `hr`/`hrfix` set

    // The rows a posting of `voucher` writes (its entries already checked): its kind's plan builder.
    static VoucherPlan posting(const Voucher &voucher);
    // The compensating rows of a red reversal of `voucher`, turned round as its kind says;
    // `reversalText` is its "红字冲销…" text.
    static VoucherPlan reversal(const Voucher &voucher, const QString &reversalText);
    // The summary posting stores: generated when none was typed, or always when the kind says so.
    static QString postingSummary(const Voucher &voucher);
};

} // namespace ledgora

#pragma once

#include "VoucherKind.h"
#include "VoucherLine.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ledgora {

// A voucher as its window hands it over for posting: header fields and the present lines in grid order.
struct Voucher {
    VoucherKind::Id kind = VoucherKind::Id::Receipt;
    QDate date;                   // invalid when the date box does not hold a date
    QString number;               // `单据编号`
    QString partnerId;            // `customer_wldw` id as text; kinds with a partner only
    QString partnerName;          // `d_ghdw`
    QString handler;              // "<number>-<name>"
    QString summaryText;          // `edit_zy` as typed
    QString note;                 // `edit_sm`
    QString settlementAccount;    // `d_zh`; income and partner expense slips only
    QString settlementAccountId;  // its subject id, by which cash and bank are known; not stored
    QString settlementAmountText; // `d_je` as typed; income and partner expense slips only
    // The present lines in grid order (the transfer: every line with either account filled, so a half
    // filled line can be refused by its number).
    QList<VoucherLine> lines;

    // The days a voucher may carry, those its window's date box offers: 1900-01-01 to 9999-12-31.
    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(9999, 12, 31); }
    // A valid date within firstDate()..lastDate(); the posting refuses any other as a bad date.
    bool hasAllowedDate() const { return date.isValid() && date >= firstDate() && date <= lastDate(); }

    const VoucherKind &kindInfo() const { return VoucherKind::of(kind); }
    // `edit_zy`, or the kind's generated summary when it is empty.
    QString summary() const;
    // Sum of the line amounts; lines that are not numbers count as zero.
    Money total() const;
    // The grid line number of lines[index], counted from 1.
    int lineNumber(int index) const;
    // A line counts when its subject is filled (paired lines: both accounts).
    bool isPresent(int index) const;
};

} // namespace ledgora

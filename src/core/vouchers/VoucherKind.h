#pragma once

#include <QString>
#include <array>

namespace ledgora {

// The fixed facts of the six voucher kinds: window, caption, number prefix and stored type value.
struct VoucherKind {
    enum class Id { Receipt, Payment, IncomeSlip, CashExpense, PartnerExpense, Transfer };

    Id id;
    QString windowClass;              // also the window's objectName
    QString caption;                  // window caption; also the kind name of the reversal text
    QString prefix;                   // two letters that open the document number
    QString typeValue;                // `单据类型` of the stored rows
    QString counterpartyCaption;      // empty for the kinds without a partner
    QString linesCaption;             // the lines' subject column (the transfer's paying account)
    QString pairedLinesCaption;       // the transfer's receiving account column; empty for the others
    QString settlementAccountCaption; // empty for the kinds without settlement fields
    QString settlementAmountCaption;
    bool hasRedReversal;

    bool hasPartner() const { return !counterpartyCaption.isEmpty(); }
    bool hasSettlement() const { return !settlementAccountCaption.isEmpty(); }

    static const std::array<VoucherKind, 6> &all();
    static const VoucherKind &of(Id id);
    // nullptr when no kind has this prefix (compared as written, upper case).
    static const VoucherKind *byPrefix(const QString &prefix);
    // nullptr when no kind stores this `单据类型` value.
    static const VoucherKind *byTypeValue(const QString &typeValue);
};

} // namespace ledgora

#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace ledgora {

struct Voucher;
struct VoucherPlan;

// Everything that differs between the six voucher kinds, one row per kind: its right, window, captions,
// texts and the functions that build its summary and ledger rows. Code reads the kind's row instead of
// switching on the kind.
struct VoucherKind {
    enum class Id { Receipt, Payment, IncomeSlip, CashExpense, PartnerExpense, Transfer };
    // What a line names, and so how it is picked: an account or a category from a picker, or a paying
    // and a receiving account chosen in the cells.
    enum class Lines { Accounts, IncomeCategories, ExpenseCategories, AccountPairs };

    // How a red reversal turns the posted rows round, besides exchanging debit and credit.
    struct Reversal {
        bool negatesTotalAmount = true;    // the total rows' `金额` (receipt and payment keep theirs)
        bool negatesTotalRealje = false;   // the expense slips' total rows carry the opposite `realje`
        bool negatesMoneyRealje = false;   // so does the cash expense slip's money row
        bool notesMoneySupplement = false; // money rows' `摘要` end in " 现金补充" / " 金额补充"
    };

    Id id = Id::Receipt;
    QString right;       // the `customer_qx` column that opens the kind's window
    QString windowClass; // also the window's objectName
    QString gridName;    // the line grid's objectName
    QString caption;     // window caption; also the kind name of the reversal text
    QString prefix;      // two letters that open the document number
    QString typeValue;   // `单据类型` of the stored rows
    Lines lines = Lines::Accounts;

    QString counterpartyCaption;      // empty for the kinds without a partner
    QString linesCaption;             // the lines' subject column (the transfer's paying account)
    QString pairedLinesCaption;       // the transfer's receiving account column; empty for the others
    QString settlementAccountCaption; // empty for the kinds without settlement fields
    QString settlementAmountCaption;
    QString printLinesCaption;       // the print-out's subject column
    QString printPairedLinesCaption; // the print-out's receiving account column (the transfer)
    QString printSettledCaption;     // the print-out's received or paid amount; empty when it shows none
    bool printsOwnTitleFont = false; // the print title uses `btfontname`/`btfontsize`

    QString pickText;     // the pick button; empty when the lines are chosen in the cells
    QString pickMenuText; // the grid menu's pick item with its accelerator

    QString partnerMissingText;   // empty for the kinds without a partner
    QString badAmountFormat;      // a line's amount that is no number; %1 is the line number
    QString amountCellText;       // an edited amount cell that is no number
    QStringList mismatchQuestion; // settled amount other than the total; settlement kinds only

    bool hasRedReversal = true;
    Reversal reversal;
    // Money may not leave an account that does not hold it; the balances are read while checking.
    bool checksFunds = false;
    // Posting stores the generated summary whatever was typed; a draft keeps the typed one.
    bool postsGeneratedSummary = false;
    // The "确定时并且打印单据" box stores its state in `okandprint`.
    bool storesOkAndPrint = true;

    // The summary generated when none was typed.
    QString (*summary)(const Voucher &voucher) = nullptr;
    // The ledger rows of a posting, appended to `plan` (its summary already set).
    void (*buildPlan)(const Voucher &voucher, VoucherPlan &plan) = nullptr;

    bool hasPartner() const { return !counterpartyCaption.isEmpty(); }
    bool hasSettlement() const { return !settlementAccountCaption.isEmpty(); }
    bool hasPairedLines() const { return lines == Lines::AccountPairs; }

    static const std::array<VoucherKind, 6> &all();
    static const VoucherKind &of(Id id);
    // nullptr when no kind has this prefix (compared as written, upper case).
    static const VoucherKind *byPrefix(const QString &prefix);
    // nullptr when no kind stores this `单据类型` value.
    static const VoucherKind *byTypeValue(const QString &typeValue);
};

} // namespace ledgora

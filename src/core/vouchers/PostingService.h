#pragma once

#include "PostingResult.h"
#include "Voucher.h"

#include <QStringList>
#include <functional>

namespace ledgora {

class Database;

// Posts a voucher into the books: the guards in their fixed order, then the kind's writes in one
// transaction (a failing statement leaves the books as they were).
class PostingService {
public:
    // Asks a yes/no question (the lines of a confirmation box); true means go on.
    using Confirm = std::function<bool(const QStringList &lines)>;

    static const QString BadDateText;        // "日期格式不正确"
    static const QString EmptyNumberText;    // "单据编号不能为空"
    static const QString EmptyHandlerText;   // "经手人不能为空"
    static const QString NoLinesText;        // "至少需要一条金额记录"
    static const QString NumberUsedText;     // "单据编号已存在"
    static const QString SettledDateText;    // "单据日期不能小于或等于最后一次结算的日期"
    static const QStringList DayGapQuestion; // asked when the date is far after the last voucher's
    static const QStringList FirstPostingQuestion;

    PostingService(Database &db, Confirm confirm) : m_db(db), m_confirm(std::move(confirm)) {}

    // Today comes from AppClock, the clerk from AppState. Only the receipt and the payment are posted so far.
    PostingResult post(const Voucher &voucher);

    // The message of the partner check, per kind; empty for kinds without a partner.
    static QString partnerMissingText(VoucherKind::Id kind);
    // "第<n>行的金额不合法。" (the partner expense slip: "…输入错误。"), n counted from 1.
    static QString badAmountText(VoucherKind::Id kind, int line);
    static QString zeroAmountText(int line);
    // Shown by the window when an edited amount cell is not a number.
    static QString amountCellText(VoucherKind::Id kind);

private:
    // The message of the first guard that refuses, or empty when all pass.
    QString checkEntries(const Voucher &voucher) const;
    // The receipt's and the payment's writes: header, partner and total rows, then cash and bank.
    void writePartnerMoney(const Voucher &voucher, PostingResult &result);
    Money startBalance(const QString &currentKey, const QString &initialKey);
    void writeAccountRow(const QString &table, const Voucher &voucher, const QString &account, Money amount,
                         Money balance);

    Database &m_db;
    Confirm m_confirm;
};

} // namespace ledgora

#pragma once

#include "PostingResult.h"
#include "Voucher.h"
#include "auth/UserRecord.h"

#include <QStringList>
#include <functional>

namespace ledgora {

class Database;
struct VoucherPlan;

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
    static const QString PartnerGoneText;    // %1: the partner's name
    static const QString CategoryGoneText;   // %1: the line
    static const QString NumberUsedText;     // "单据编号已存在"
    static const QString SettledDateText;    // "单据日期不能小于或等于最后一次结算的日期"
    static const QStringList DayGapQuestion; // asked when the date is far after the last voucher's
    static const QStringList FirstPostingQuestion;

    // `clerk`: the logged-in user, written on every row as the one who entered it.
    PostingService(Database &db, UserRecord clerk, Confirm confirm)
        : m_db(db), m_clerk(std::move(clerk)), m_confirm(std::move(confirm)) {}

    // Whose document number the voucher carries: its own, or the first free one of today, taken inside
    // the posting's write so that two writers never take the same.
    enum class Numbering { AsGiven, Next };

    // Today comes from AppClock. The questions are asked before the write
    // begins; the write then checks the guards again on the books as it finds them.
    PostingResult post(const Voucher &voucher, Numbering numbering = Numbering::AsGiven);
    // "存入草稿": only the date and the number are checked. draftId 0 inserts a new `customer_cg` row,
    // otherwise that row is updated; registerId of the result is the draft's `编号`.
    PostingResult saveDraft(const Voucher &voucher, qint64 draftId);
    // Red reversal of the posted voucher `registerId`. `shown` is the voucher as its window shows it; it
    // is checked again with the posting messages before anything is written.
    PostingResult reverse(qint64 registerId, const Voucher &shown);

    // The kind's "第<n>行的金额不合法。" (the partner expense slip: "…输入错误。"), n counted from 1.
    static QString badAmountText(VoucherKind::Id kind, int line);
    static QString zeroAmountText(int line);
    // Shown by the window when an edited amount cell is not a number.
    static QString amountCellText(VoucherKind::Id kind);

    // The transfer's own refusals.
    static QString halfLineText(int line);     // "第<n>行的收付款帐户格式不正确"
    static const QString SameAccountsText;     // "付款和收款帐户不能相同"
    static QString emptyAmountText(int line);  // "第<n>行的金额不能为空"
    static QString shortBalanceText(int line); // "第<n>行付款帐户余额不足"
    // The slips' questions when the received or paid amount differs from the total; shown in red.
    static const QStringList IncomeMismatchQuestion;
    static const QStringList ExpenseMismatchQuestion;
    static bool isRedQuestion(const QStringList &lines);
    // "红字冲销" + date + " " + number + kind name: the text of every row a red reversal adds.
    static QString reversalText(const Voucher &voucher);
    static const QString NotReversibleText;

private:
    struct Balances {
        Money cash;
        Money bank;
    };

    // Paying accounts hold the money each line takes from them, from `start` on; empty when they do.
    QString checkSufficiency(const Voucher &voucher, const Balances &start) const;
    // Number unused, date allowed and the questions: a refusal, a question answered no, or done when
    // posting may go on.
    Outcome checkBooks(const Voucher &voucher, bool checkNumber);
    // The guards again, inside the write: number unused, date allowed and, for a kind that checks
    // funds, enough money from `start`, which it reads.
    QString checkAgain(const Voucher &voucher, Balances &start);
    // `createion` still "0": the next posting puts the books into use.
    bool booksUnused();
    qint64 writeHeader(const Voucher &voucher, const QString &summary);
    // Writes the ledger rows of a plan with their running balances. `start` holds balances read
    // earlier in the write (the transfer reads them while checking); otherwise they are read from the
    // settings.
    void writePlan(const Voucher &voucher, const VoucherPlan &plan, const Balances *start);
    Balances startBalances();
    PostingResult failed(const Voucher &voucher, const Outcome &why) const;
    PostingResult failed(const Voucher &voucher, const QString &refusal) const;

    Database &m_db;
    UserRecord m_clerk;
    Confirm m_confirm;
};

} // namespace ledgora

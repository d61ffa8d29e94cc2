#pragma once

#include "CashFlowRow.h"
#include "basedata/MoneyAccount.h"
#include "db/Statement.h"

#include <QDate>
#include <optional>
#include <vector>

namespace ledgora {

class Database;

// The cash-flow ledger: the rows of the cash (`customer_lsz_xj`) or bank (`customer_lsz_bank`) ledger
// in the order they were written, and the account's current balance. Every call throws DbError.
class CashFlowLedger {
public:
    using Account = MoneyAccount::Id;

    static const QString NoMatchText; // "没有符合的单据记录"

    explicit CashFlowLedger(Database &db);
    CashFlowLedger(const CashFlowLedger &) = delete;
    CashFlowLedger &operator=(const CashFlowLedger &) = delete;

    // The rows dated start..end (both included), oldest entry first.
    std::vector<CashFlowRow> rows(Account account, const QDate &start, const QDate &end);
    // Every row whose voucher number contains `numberPart` (taken literally), whatever its date.
    std::vector<CashFlowRow> search(Account account, const QString &numberPart);
    // From the settings: `yecash`/`bankmoney` once the books are in use (`createion` "1"), otherwise
    // the opening `initcash`/`initbankmoney`. Independent of any range.
    Money currentBalance(Account account);

    static QString accountName(Account account);    // "现金", "银行存款"
    static QString balanceCaption(Account account); // "现金余额：", "银行存款余额："
    // "<company><start> 至 <end>钱流明细帐(<account>)".
    static QString title(const QString &company, const QDate &start, const QDate &end, Account account);
    // "<company>现金流水帐": the title on opening and on the print-out, for both accounts.
    static QString printTitle(const QString &company);

private:
    std::vector<CashFlowRow> read(Statement &st);

    Database &m_db;
    std::optional<Statement> m_range[2];
};

} // namespace ledgora

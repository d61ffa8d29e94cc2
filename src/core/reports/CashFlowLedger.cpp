/*
 * Lists the cash or bank ledger rows for the cash-flow report. rows fetches a date range through
 * one statement kept per account, and search matches voucher numbers anywhere in the ledger. Both
 * turn result rows into CashFlowRow through read, while balance, names and titles come from
 * MoneyAccount and ReportTexts.
 */
#include "CashFlowLedger.h"

#include "DateRange.h"
#include "ReportTexts.h"
#include "db/Database.h"

#include <algorithm>

namespace ledgora {

namespace {

// Eleven columns in the order read expects; the last is 1 when the row was reversed or reverses
// another.
const char *const Columns = "帐款编号, 单据编号, 录入时间, 摘要, 收支种类, 操作员, 金额, 余额, 备注, typer, "
                            "hr=1 OR hrfix=1";

// Cash uses the first cached statement and any other account the second.
int slot(CashFlowLedger::Account account) {
    return account == CashFlowLedger::Account::Cash ? 0 : 1;
}

} // namespace

const QString CashFlowLedger::NoMatchText = QStringLiteral("没有符合的单据记录");

CashFlowLedger::CashFlowLedger(Database &db) : m_db(db) {}

// A half-open range on the ISO text keeps the date index usable and tolerates a time after the date.
// The index hands the rows over by date; they are put in entry order here, which costs nothing when
// dates and entries agree, instead of by the engine's sorter, which copies every row.
std::vector<CashFlowRow> CashFlowLedger::rows(Account account, const QDate &start, const QDate &end) {
    // Each account's statement is prepared on first use, then reset and rebound on every call.
    std::optional<Statement> &st = m_range[slot(account)];
    if (!st) {
        st.emplace(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE 录入时间 >= ? AND 录入时间 < ?")
                             .arg(QString::fromUtf8(Columns), MoneyAccount::of(account).ledger));
    }
    st->reset();
    st->bind(1, DateRange::fromText(start)).bind(2, DateRange::pastText(end));
    std::vector<CashFlowRow> out = read(*st);
    const auto byEntry = [](const CashFlowRow &a, const CashFlowRow &b) { return a.entryId < b.entryId; };
    // The check is a single pass, and the sort runs only when entry ids come out of date order.
    if (!std::is_sorted(out.begin(), out.end(), byEntry))
        std::sort(out.begin(), out.end(), byEntry);
    return out;
}

std::vector<CashFlowRow> CashFlowLedger::search(Account account, const QString &numberPart) {
    // The backslash is escaped first so the escapes added for % and _ are not doubled: "A_1%"
    // becomes "A\_1\%". Both sides are lowered, so case is ignored.
    QString pattern = numberPart;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    // A fresh statement is prepared for each search, and its rows already come in entry order from
    // the query.
    Statement st(m_db, QStringLiteral(
                           "SELECT %1 FROM %2 WHERE lower(单据编号) LIKE '%' || lower(?) || '%' ESCAPE '\\' "
                           "ORDER BY 帐款编号")
                           .arg(QString::fromUtf8(Columns), MoneyAccount::of(account).ledger));
    st.bind(1, pattern);
    return read(st);
}

std::vector<CashFlowRow> CashFlowLedger::read(Statement &st) {
    std::vector<CashFlowRow> out;
    QString dateText;
    QDate date;
    while (st.next()) {
        CashFlowRow row;
        row.entryId = st.integer(0);
        row.number = st.text(1);
        // Neighbouring rows mostly share their day: parse each day once.
        const QString text = st.text(2);
        if (text != dateText) {
            dateText = text;
            // Only the first ten characters, the date, are parsed, so a time after it is ignored;
            // text that is not an ISO date gives an invalid QDate.
            date = QDate::fromString(text.left(10), Qt::ISODate);
        }
        row.date = date;
        row.summary = st.text(3);
        row.kind = st.text(4);
        row.handler = st.text(5);
        // Amounts and balances are stored as whole fen.
        row.amount = Money::fromFen(st.integer(6));
        row.balance = Money::fromFen(st.integer(7));
        row.remark = st.text(8);
        row.typer = st.text(9);
        row.red = st.integer(10) != 0;
        out.push_back(std::move(row));
    }
    // The reset leaves the statement ready for the next call, which the cached range statements
    // rely on.
    st.reset();
    return out;
}

Money CashFlowLedger::currentBalance(Account account) {
    return MoneyAccount::of(account).balance(m_db);
}

QString CashFlowLedger::accountName(Account account) {
    return MoneyAccount::of(account).name;
}

QString CashFlowLedger::balanceCaption(Account account) {
    return accountName(account) + QStringLiteral("余额：");
}

QString CashFlowLedger::title(const QString &company, const QDate &start, const QDate &end, Account account) {
    return company + ReportTexts::rangeText(start, end) + QStringLiteral("钱流明细帐(") +
           accountName(account) + QLatin1Char(')');
}

QString CashFlowLedger::printTitle(const QString &company) {
    return company + QStringLiteral("现金流水帐");
}

} // namespace ledgora

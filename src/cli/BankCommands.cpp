/*
 * Implements the bank commands: importing a statement file, auto-matching statement lines against
 * the books, and reconciling at a date. Each command opens the main database only after the
 * logged-in user is found to hold the bank reconciliation right, then drives a BankReconciliation
 * over it. A failed outcome is thrown as a CliFailure. The reply is a JSON object whose money
 * values are fixed-point text built from integer fen.
 */
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "auth/Rights.h"
#include "bank/BankReconciliation.h"
#include "money/Money.h"

#include <QJsonArray>

namespace ledgora::cli::commands {

namespace {

// Amounts are kept as integer fen. Money renders them as fixed-point text for the JSON.
QString amount(qint64 fen) {
    return Money::fromFen(fen).toFixed();
}

// Logs in on first use and throws a denied failure (exit 3) when the user lacks the bank
// reconciliation right.
Database &bankBooks(CliContext &context) {
    return context.db(QString::fromUtf8(Rights::BankReconciliation));
}

// Items keep their order. Dates become ISO text and amounts go through amount().
QJsonArray items(const std::vector<BankReconciliation::Item> &list) {
    QJsonArray out;
    for (const BankReconciliation::Item &item : list)
        out.append(QJsonObject{{QStringLiteral("date"), item.date.toString(Qt::ISODate)},
                               {QStringLiteral("amount"), amount(item.amount)},
                               {QStringLiteral("summary"), item.summary},
                               {QStringLiteral("number"), item.number}});
    return out;
}

} // namespace

QJsonObject bankImport(CliContext &context, const QStringList &words) {
    // The trailing 1, 1 bound the positional words to the single statement file read by
    // positional(0).
    const CommandLine line =
        CommandLine::parse(words, {QStringLiteral("template"), QStringLiteral("save-template")}, 1, 1);
    BankReconciliation bank(bankBooks(context));
    std::optional<StatementColumns> columns;
    if (line.has(QStringLiteral("template"))) {
        const QString name = line.value(QStringLiteral("template"));
        columns = bank.templateNamed(name);
        // A named template that does not exist is refused (exit 1) before the file is touched.
        if (!columns)
            throw CliFailure::refused(BankReconciliation::NoTemplateText.arg(name));
    }
    // Without --template, columns stays empty. The layout actually used comes back in done.columns
    // and is echoed in the reply.
    const BankReconciliation::Import done =
        bank.importFile(line.positional(0), columns, line.value(QStringLiteral("save-template")));
    throwUnlessOk(done);
    return {{QStringLiteral("imported"), done.imported},
            {QStringLiteral("duplicates"), done.duplicates},
            {QStringLiteral("from"), done.from.toString(Qt::ISODate)},
            {QStringLiteral("to"), done.to.toString(Qt::ISODate)},
            {QStringLiteral("closingBalance"), amount(done.closingBalance)},
            {QStringLiteral("columns"), done.columns.toJson()}};
}

QJsonObject bankMatch(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("days")}, 0, 0);
    // Without --days the window is DefaultDays. A given value must parse as an integer from 0 to
    // 366, so "abc" or 400 is a usage failure with exit 2.
    int days = BankReconciliation::DefaultDays;
    if (line.has(QStringLiteral("days"))) {
        bool ok = false;
        days = line.value(QStringLiteral("days")).toInt(&ok);
        if (!ok || days < 0 || days > 366)
            throw CliFailure::usage(QStringLiteral("--days: a number of days from 0 to 366"));
    }
    const BankReconciliation::Matched done = BankReconciliation(bankBooks(context)).autoMatch(days);
    throwUnlessOk(done);
    return {{QStringLiteral("matched"), done.matched},
            {QStringLiteral("statementUnmatched"), done.statementUnmatched},
            {QStringLiteral("ledgerUnmatched"), done.ledgerUnmatched}};
}

QJsonObject bankReconcile(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("date")}, 0, 0);
    const QDate date = line.requiredDate(QStringLiteral("date"));
    // reconcile returns no outcome, so nothing is checked here. The four item lists and the
    // balanced flag come straight from the Statement.
    const BankReconciliation::Statement s = BankReconciliation(bankBooks(context)).reconcile(date);
    return {{QStringLiteral("date"), date.toString(Qt::ISODate)},
            {QStringLiteral("ledgerBalance"), amount(s.ledgerBalance)},
            {QStringLiteral("statementBalance"), amount(s.statementBalance)},
            {QStringLiteral("bankReceivedNotBooked"), items(s.bankReceivedNotBooked)},
            {QStringLiteral("bankPaidNotBooked"), items(s.bankPaidNotBooked)},
            {QStringLiteral("bookedNotReceived"), items(s.bookedNotReceived)},
            {QStringLiteral("bookedNotPaid"), items(s.bookedNotPaid)},
            {QStringLiteral("adjustedLedger"), amount(s.adjustedLedger)},
            {QStringLiteral("adjustedStatement"), amount(s.adjustedStatement)},
            {QStringLiteral("balanced"), s.balanced()}};
}

} // namespace ledgora::cli::commands

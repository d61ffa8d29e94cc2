/*
 * Implements the report commands as JSON: cash or bank ledgers, partner balances, a single
 * partner's ledger and the cash journal, plus export, which writes the same reports to a file.
 * Each report has a read function that loads its rows once and a json function that shapes them,
 * so the listing and the export share one read. Every command parses and checks its words, dates
 * included, before it opens the books with the reports right. Export then compares the exporter's
 * message with the success text for the absolute file it was given.
 */
#include "BookLookups.h"
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "JsonOut.h"
#include "auth/Rights.h"
#include "books/BookState.h"
#include "db/Database.h"
#include "reports/CashFlowLedger.h"
#include "reports/CashJournal.h"
#include "reports/DatasetToExcel.h"
#include "reports/PartnerDetailLedger.h"
#include "reports/PartnerReconciliation.h"
#include "reports/ReportExport.h"

#include <QFileInfo>
#include <QJsonArray>

namespace ledgora::cli::commands {

namespace {

QString reportsRight() {
    return QString::fromUtf8(Rights::Reports);
}

// Only the exact lowercase words are accepted; "Cash" or any other word is a usage failure that
// names it.
CashFlowLedger::Account accountOf(const QString &word) {
    if (word == QLatin1String("cash"))
        return CashFlowLedger::Account::Cash;
    if (word == QLatin1String("bank"))
        return CashFlowLedger::Account::Bank;
    throw CliFailure::usage(QStringLiteral("ledger: cash or bank, not \"%1\"").arg(word));
}

// Both dates as given on the command line; no order between them is checked here.
struct Range {
    QDate from;
    QDate to;
};

Range requiredRange(const CommandLine &line) {
    // The braced list is evaluated left to right, so when both dates are missing the --from
    // failure is the one reported.
    return {line.requiredDate(QStringLiteral("from")), line.requiredDate(QStringLiteral("to"))};
}

// Both ends or neither.
std::optional<Range> optionalRange(const CommandLine &line) {
    // For example, --from alone throws, neither gives nullopt, and both go through requiredDate.
    const bool from = line.has(QStringLiteral("from"));
    if (from != line.has(QStringLiteral("to")))
        throw CliFailure::usage(QStringLiteral("give both --from and --to, or neither"));
    return from ? std::optional<Range>(requiredRange(line)) : std::nullopt;
}

// Takes the list by value, so the caller's list, such as the shared range list in exportReport, is
// left unchanged.
QStringList withOut(QStringList options, bool exporting) {
    if (exporting)
        options.append(QStringLiteral("out"));
    return options;
}

// ----- the four reports, each read once for both its listing and its export -----

struct CashFlow {
    CashFlowLedger::Account account;
    std::vector<CashFlowRow> rows;
    Money balance;
};

// The balance is asked for without the range, while the rows are limited to it.
CashFlow readCashFlow(Database &db, CashFlowLedger::Account account, const Range &range) {
    CashFlowLedger ledger(db);
    return {account, ledger.rows(account, range.from, range.to), ledger.currentBalance(account)};
}

QJsonObject cashFlowJson(const CashFlow &report) {
    QJsonArray rows;
    for (const CashFlowRow &row : report.rows)
        rows.append(QJsonObject{{QStringLiteral("entry"), row.entryId},
                                {QStringLiteral("number"), row.number},
                                {QStringLiteral("date"), JsonOut::date(row.date)},
                                {QStringLiteral("summary"), row.summary},
                                {QStringLiteral("kind"), row.kind},
                                {QStringLiteral("handler"), row.handler},
                                {QStringLiteral("amount"), JsonOut::money(row.amount)},
                                {QStringLiteral("balance"), JsonOut::money(row.balance)},
                                {QStringLiteral("remark"), row.remark},
                                {QStringLiteral("typer"), row.typer},
                                {QStringLiteral("red"), row.red}});
    // The account is named through CashFlowLedger::accountName rather than by the word that was
    // typed.
    return {{QStringLiteral("account"), CashFlowLedger::accountName(report.account)},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("balance"), JsonOut::money(report.balance)}};
}

struct Reconciliation {
    std::vector<PartnerBalanceRow> rows;
    PartnerReconciliation::Totals totals;
};

// The computed balances are filtered by shown with false and an empty second argument. The totals
// are taken from the same rows that are listed.
Reconciliation readReconciliation(Database &db) {
    const std::vector<PartnerBalanceRow> rows =
        PartnerReconciliation::shown(PartnerReconciliation::compute(db), false, {});
    return {rows, PartnerReconciliation::totals(rows)};
}

QJsonObject reconciliationJson(const Reconciliation &report) {
    QJsonArray rows;
    for (const PartnerBalanceRow &row : report.rows)
        rows.append(QJsonObject{{QStringLiteral("id"), row.partnerId},
                                {QStringLiteral("name"), row.name},
                                {QStringLiteral("receivable"), JsonOut::money(row.receivable)},
                                {QStringLiteral("payable"), JsonOut::money(row.payable)}});
    return {{QStringLiteral("partners"), rows},
            {QStringLiteral("receivable"), JsonOut::money(report.totals.receivable)},
            {QStringLiteral("payable"), JsonOut::money(report.totals.payable)}};
}

struct PartnerDetail {
    PartnerBook::Row partner;
    std::vector<PartnerLedgerRow> rows;
};

// The partner is found by reference through BookLookups before any rows are read, and the ledger
// is keyed by its id as decimal text. With no range the whole history is listed; otherwise only
// the given dates are.
PartnerDetail readPartnerDetail(Database &db, const QString &reference, const std::optional<Range> &range) {
    const PartnerBook::Row partner = BookLookups::partner(db, reference);
    PartnerDetailLedger ledger(db);
    const QString id = QString::number(partner.id);
    return {partner, range ? ledger.rows(id, range->from, range->to) : ledger.wholeHistory(id)};
}

QJsonObject partnerDetailJson(const PartnerDetail &report) {
    QJsonArray rows;
    for (const PartnerLedgerRow &row : report.rows)
        rows.append(QJsonObject{{QStringLiteral("entry"), row.entryId},
                                {QStringLiteral("date"), JsonOut::date(row.date)},
                                {QStringLiteral("number"), row.number},
                                {QStringLiteral("summary"), row.summary},
                                {QStringLiteral("debit"), JsonOut::money(row.debit)},
                                {QStringLiteral("credit"), JsonOut::money(row.credit)},
                                {QStringLiteral("balance"), JsonOut::money(row.balance)},
                                {QStringLiteral("red"), row.red}});
    return {{QStringLiteral("id"), report.partner.id},
            {QStringLiteral("number"), report.partner.fields.number},
            {QStringLiteral("name"), report.partner.fields.name},
            {QStringLiteral("rows"), rows}};
}

struct Journal {
    Range range;
    QString handler;
    CashJournal::Result result;
};

// --handler is optional and defaults to CashJournal::AllHandlersText. The handler text is kept in
// the result, so the JSON and the export title both show the one used.
Journal readJournal(Database &db, const CommandLine &line) {
    const Range range = requiredRange(line);
    const QString handler = line.value(QStringLiteral("handler"), CashJournal::AllHandlersText);
    return {range, handler, CashJournal(db).load(range.from, range.to, handler)};
}

QJsonArray journalRows(const std::vector<JournalRow> &rows) {
    QJsonArray out;
    for (const JournalRow &row : rows)
        out.append(QJsonObject{{QStringLiteral("number"), row.number},
                               {QStringLiteral("kind"), row.kind},
                               {QStringLiteral("summary"), row.summary},
                               {QStringLiteral("amount"), JsonOut::money(row.amount)}});
    return out;
}

QJsonObject journalJson(const Journal &report) {
    const CashJournal::Result &r = report.result;
    return {{QStringLiteral("handler"), report.handler},
            {QStringLiteral("receipts"), journalRows(r.receipts)},
            {QStringLiteral("payments"), journalRows(r.payments)},
            {QStringLiteral("received"), JsonOut::money(r.received)},
            {QStringLiteral("paid"), JsonOut::money(r.paid)},
            {QStringLiteral("cash"), JsonOut::money(r.cash())}};
}

// The exporter reports in words, so success is recognised only when the message equals the success
// text built for this same file. Any other message becomes a refusal that carries it. The row
// count comes from the caller.
QJsonObject exported(const QString &message, const QString &file, qsizetype rows) {
    if (message != DatasetToExcel::successText(file))
        throw CliFailure::refused(message);
    return {
        {QStringLiteral("file"), file}, {QStringLiteral("rows"), rows}, {QStringLiteral("message"), message}};
}

} // namespace

// The account word is the one positional, and both dates are required options. The range is
// checked before the books are opened.
QJsonObject ledger(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("from"), QStringLiteral("to")}, 1, 1);
    const CashFlowLedger::Account account = accountOf(line.positional(0));
    const Range range = requiredRange(line);
    return cashFlowJson(readCashFlow(context.db(reportsRight()), account, range));
}

QJsonObject partners(CliContext &context, const QStringList &words) {
    // Parsed only to refuse any words or options, since this report takes none.
    CommandLine::parse(words, {}, 0, 0);
    return reconciliationJson(readReconciliation(context.db(reportsRight())));
}

// The partner reference is the one positional; the range is optional but must be given whole.
QJsonObject partnerLedger(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("from"), QStringLiteral("to")}, 1, 1);
    const std::optional<Range> range = optionalRange(line);
    return partnerDetailJson(readPartnerDetail(context.db(reportsRight()), line.positional(0), range));
}

QJsonObject journal(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(
        words, {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("handler")}, 0, 0);
    // Checked here, before the books are opened, so missing dates fail without a login;
    // readJournal reads them again afterwards.
    requiredRange(line);
    return journalJson(readJournal(context.db(reportsRight()), line));
}

// The first word picks the report and the rest are parsed for it, with --out always required. The
// output path is made absolute before the export, so the file handed to the exporter, the success
// text and the answer all name the same path.
QJsonObject exportReport(CliContext &context, const QStringList &words) {
    if (words.isEmpty())
        throw CliFailure::usage(QStringLiteral("export: cash, bank, partners, partner-ledger or journal"));
    const QString report = words.first();
    const QStringList rest = words.mid(1);
    const QStringList range = {QStringLiteral("from"), QStringLiteral("to")};
    if (report == QLatin1String("cash") || report == QLatin1String("bank")) {
        const CommandLine line = CommandLine::parse(rest, withOut(range, true), 0, 0);
        const Range dates = requiredRange(line);
        const QString file = QFileInfo(line.required(QStringLiteral("out"))).absoluteFilePath();
        Database &db = context.db(reportsRight());
        const CashFlow flow = readCashFlow(db, accountOf(report), dates);
        return exported(ReportExport::cashFlow(db, flow.rows, file), file, qsizetype(flow.rows.size()));
    }
    if (report == QLatin1String("partners")) {
        const CommandLine line = CommandLine::parse(rest, withOut({}, true), 0, 0);
        const QString file = QFileInfo(line.required(QStringLiteral("out"))).absoluteFilePath();
        Database &db = context.db(reportsRight());
        const Reconciliation rec = readReconciliation(db);
        return exported(ReportExport::reconciliation(db, rec.rows, file), file, qsizetype(rec.rows.size()));
    }
    if (report == QLatin1String("partner-ledger")) {
        const CommandLine line = CommandLine::parse(rest, withOut(range, true), 1, 1);
        const std::optional<Range> dates = optionalRange(line);
        const QString file = QFileInfo(line.required(QStringLiteral("out"))).absoluteFilePath();
        Database &db = context.db(reportsRight());
        const PartnerDetail detail = readPartnerDetail(db, line.positional(0), dates);
        return exported(ReportExport::partnerDetail(db, detail.rows, file), file,
                        qsizetype(detail.rows.size()));
    }
    if (report == QLatin1String("journal")) {
        const CommandLine line =
            CommandLine::parse(rest, withOut(range + QStringList{QStringLiteral("handler")}, true), 0, 0);
        requiredRange(line);
        const QString file = QFileInfo(line.required(QStringLiteral("out"))).absoluteFilePath();
        Database &db = context.db(reportsRight());
        const Journal j = readJournal(db, line);
        // The title joins the company name from the books with the range and the handler.
        const QString title =
            CashJournal::title(BookState(db).companyName(), j.range.from, j.range.to, j.handler);
        // The reported row count adds receipts and payments: 3 receipts and 2 payments give 5.
        return exported(ReportExport::journal(db, title, j.result, file), file,
                        qsizetype(j.result.receipts.size() + j.result.payments.size()));
    }
    // Any other first word, such as "ledger", is a usage failure that names it.
    throw CliFailure::usage(
        QStringLiteral("export: cash, bank, partners, partner-ledger or journal, not \"%1\"").arg(report));
}

} // namespace ledgora::cli::commands

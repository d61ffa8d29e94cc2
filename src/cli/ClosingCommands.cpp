/*
 * Implements the closing commands: month end, year end, undoing the last month end, listing
 * settled months, and showing one month's stored statements. The three closing and undoing
 * commands accept the YesFlag switch and take their questions through commandLineAsker. Through
 * throwUnlessOk, a question not answered yes ends as a refusal. Listing and showing need only a
 * login, and their replies come from SettledStatements.
 */
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Confirmation.h"
#include "auth/Rights.h"
#include "closing/MonthEnd.h"
#include "closing/MonthEndUndo.h"
#include "closing/SettledStatements.h"
#include "closing/YearEnd.h"
#include "db/Database.h"
#include "platform/AppClock.h"

#include <QJsonArray>

namespace ledgora::cli::commands {

namespace {

// %1 is the month name as typed, after trimming.
const QString NoSuchMonthText = QStringLiteral("没有名为“%1”的结算月份。");

QJsonObject monthJson(const QString &name, const QString &start, const QString &end, const QString &table) {
    return {{QStringLiteral("name"), name},
            {QStringLiteral("start"), start},
            {QStringLiteral("end"), end},
            {QStringLiteral("salesTable"), table}};
}

// A stored statement's rows, each cell under its column's name; null when nothing readable was stored.
QJsonValue statementJson(const std::optional<StatementGrid> &grid, const QStringList &columns) {
    if (!grid)
        return QJsonValue::Null;
    QJsonArray rows;
    for (const StatementGrid::Row &row : grid->rows()) {
        QJsonObject out;
        // Cells pair with column names by position, and whatever has no partner is dropped. A row
        // of three cells under two names keeps two entries, and a one-cell row under two names
        // keeps one.
        for (qsizetype c = 0; c < columns.size() && c < qsizetype(row.size()); ++c)
            out.insert(columns[c], row[static_cast<size_t>(c)].text.trimmed());
        rows.append(out);
    }
    return rows;
}

} // namespace

QJsonObject closeMonth(CliContext &context, const QStringList &words) {
    const CommandLine line =
        CommandLine::parse(words, {QStringLiteral("date"), QStringLiteral("name")}, 0, 0, {YesFlag});
    Database &db = context.db(QString::fromUtf8(Rights::Closing));
    const MonthEnd::Request request{line.requiredDate(QStringLiteral("date")),
                                    line.required(QStringLiteral("name"))};
    throwUnlessOk(MonthEnd(db).close(request, AppClock::today(), commandLineAsker(context, line)));
    // The reply reads back the last settlement MonthEndUndo sees, which is the one the close just
    // made.
    const std::optional<MonthEndUndo::Settlement> made = MonthEndUndo(db).last();
    return monthJson(made->name, made->start, made->end, made->salesTable);
}

QJsonObject closeYear(CliContext &context, const QStringList &words) {
    const CommandLine line =
        CommandLine::parse(words, {QStringLiteral("date"), QStringLiteral("name")}, 0, 0, {YesFlag});
    // Year end works on the whole Books rather than one database because its result includes a
    // compaction of them.
    Books &books = context.openBooks(QString::fromUtf8(Rights::Closing));
    const YearEnd::Request request{line.requiredDate(QStringLiteral("date")),
                                   line.required(QStringLiteral("name")).trimmed()};
    const YearEnd::Result result =
        YearEnd::close(books, request, AppClock::today(), commandLineAsker(context, line));
    throwUnlessOk(result);
    // A failed compaction does not fail the command: compacted is false and its message goes under
    // warning.
    QJsonObject out{{QStringLiteral("name"), request.name},
                    {QStringLiteral("code"), result.code},
                    {QStringLiteral("compacted"), result.compaction.ok()}};
    if (!result.compaction.ok())
        out.insert(QStringLiteral("warning"), result.compaction.message);
    return out;
}

QJsonObject undoMonth(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 0, 0, {YesFlag});
    // The window sits in the super user's menu, which the admin right alone opens.
    Database &db = context.db(QString::fromUtf8(Rights::Admin));
    // undo reports the settlement it removed, and the reply describes that settlement.
    const MonthEndUndo::Result result = MonthEndUndo(db).undo(commandLineAsker(context, line));
    throwUnlessOk(result);
    const MonthEndUndo::Settlement &undone = *result.undone;
    return monthJson(undone.name, undone.start, undone.end, undone.salesTable);
}

QJsonObject months(CliContext &context, const QStringList &words) {
    // Parsed only to reject any words or options. The list needs a login but no right.
    CommandLine::parse(words, {}, 0, 0);
    Database &db = context.db();
    QJsonArray list;
    for (const SettledStatements::Month &month : SettledStatements::months(db))
        list.append(QJsonObject{{QStringLiteral("name"), month.name},
                                {QStringLiteral("start"), month.start},
                                {QStringLiteral("end"), month.end}});
    return {{QStringLiteral("months"), list}};
}

QJsonObject statement(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1);
    // Names are compared trimmed on both sides, so spaces around the typed or stored name do not
    // matter. The first matching month wins.
    const QString name = line.positional(0).trimmed();
    Database &db = context.db();
    for (const SettledStatements::Month &month : SettledStatements::months(db)) {
        if (month.name.trimmed() != name)
            continue;
        // Each statement is null in the reply when nothing readable was stored. Profit and loss
        // rows map to three columns, and asset rows to two.
        const SettledStatements::Statements stored = SettledStatements::of(db, month);
        return {{QStringLiteral("name"), month.name},
                {QStringLiteral("start"), month.start},
                {QStringLiteral("end"), month.end},
                {QStringLiteral("profitLoss"),
                 statementJson(stored.profitLoss, {QStringLiteral("item"), QStringLiteral("amount"),
                                                   QStringLiteral("cumulative")})},
                {QStringLiteral("assets"),
                 statementJson(stored.assets, {QStringLiteral("item"), QStringLiteral("amount")})}};
    }
    // Reached only when no settled month carries that name.
    throw CliFailure::refused(NoSuchMonthText.arg(name));
}

} // namespace ledgora::cli::commands

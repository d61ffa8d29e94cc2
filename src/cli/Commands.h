#pragma once

#include <QJsonObject>
#include <QStringList>

namespace ledgora::cli {

class CliContext;

// The tool's commands. Each reads the words after its name and answers with the JSON document to
// print, or throws a CliFailure.
namespace commands {

// Books and settings.
QJsonObject init(CliContext &context, const QStringList &words);
QJsonObject settingGet(CliContext &context, const QStringList &words);
QJsonObject settingSet(CliContext &context, const QStringList &words);
QJsonObject opening(CliContext &context, const QStringList &words);

// Base data.
QJsonObject categoryAdd(CliContext &context, const QStringList &words);
QJsonObject partnerAdd(CliContext &context, const QStringList &words);
QJsonObject groupAdd(CliContext &context, const QStringList &words);
QJsonObject staffAdd(CliContext &context, const QStringList &words);
QJsonObject importPartners(CliContext &context, const QStringList &words);

// Vouchers.
QJsonObject post(CliContext &context, const QStringList &words);
QJsonObject draft(CliContext &context, const QStringList &words);
QJsonObject reverse(CliContext &context, const QStringList &words);

// Reports and their spreadsheet exports.
QJsonObject ledger(CliContext &context, const QStringList &words);
QJsonObject partners(CliContext &context, const QStringList &words);
QJsonObject partnerLedger(CliContext &context, const QStringList &words);
QJsonObject journal(CliContext &context, const QStringList &words);
QJsonObject exportReport(CliContext &context, const QStringList &words);

// Data care.
QJsonObject backup(CliContext &context, const QStringList &words);
QJsonObject restore(CliContext &context, const QStringList &words);
QJsonObject rebuild(CliContext &context, const QStringList &words);
QJsonObject migrate(CliContext &context, const QStringList &words);
QJsonObject compact(CliContext &context, const QStringList &words);
// Closing the books.
QJsonObject closeMonth(CliContext &context, const QStringList &words);
QJsonObject closeYear(CliContext &context, const QStringList &words);
QJsonObject undoMonth(CliContext &context, const QStringList &words);
QJsonObject months(CliContext &context, const QStringList &words);
QJsonObject statement(CliContext &context, const QStringList &words);
// Reminders and the signing of update archives.
QJsonObject reminders(CliContext &context, const QStringList &words);
QJsonObject updateKey(CliContext &context, const QStringList &words);
QJsonObject signUpdate(CliContext &context, const QStringList &words);
// Bank reconciliation.
QJsonObject bankImport(CliContext &context, const QStringList &words);
QJsonObject bankMatch(CliContext &context, const QStringList &words);
QJsonObject bankReconcile(CliContext &context, const QStringList &words);

} // namespace commands

} // namespace ledgora::cli

/*
 * Runs a partner import from the one file path given and reports it as JSON. The books are opened
 * with the partners right, and a failed import is thrown by throwUnlessOk before any output is
 * built. The answer carries the imported count, the skipped and warned rows, and the renames.
 */
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "auth/Rights.h"
#include "import/PartnerImport.h"

#include <QJsonArray>

namespace ledgora::cli::commands {

QJsonObject importPartners(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1);
    Database &db = context.db(QString::fromUtf8(Rights::Partners));
    const PartnerImportResult result = PartnerImport(db).runFile(line.positional(0));
    throwUnlessOk(result);
    // Skipped rows and warnings share the RowMessage shape, so one converter serves both lists.
    const auto rows = [](const std::vector<PartnerImportResult::RowMessage> &messages) {
        QJsonArray list;
        for (const PartnerImportResult::RowMessage &m : messages)
            list.append(
                QJsonObject{{QStringLiteral("record"), m.record}, {QStringLiteral("message"), m.message}});
        return list;
    };
    QJsonArray renamed;
    for (const PartnerImportResult::Renamed &r : result.renamed)
        renamed.append(QJsonObject{{QStringLiteral("from"), r.from}, {QStringLiteral("to"), r.to}});
    return {{QStringLiteral("imported"), result.imported},
            {QStringLiteral("skipped"), rows(result.skipped)},
            {QStringLiteral("warnings"), rows(result.warnings)},
            {QStringLiteral("renamed"), renamed}};
}

} // namespace ledgora::cli::commands

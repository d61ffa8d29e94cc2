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
    if (!result.ok())
        throw CliFailure::refused(result.refusal);
    QJsonArray skipped;
    for (const PartnerImportResult::Skipped &s : result.skipped)
        skipped.append(
            QJsonObject{{QStringLiteral("record"), s.record}, {QStringLiteral("message"), s.message}});
    QJsonArray renamed;
    for (const PartnerImportResult::Renamed &r : result.renamed)
        renamed.append(QJsonObject{{QStringLiteral("from"), r.from}, {QStringLiteral("to"), r.to}});
    return {{QStringLiteral("imported"), result.imported},
            {QStringLiteral("skipped"), skipped},
            {QStringLiteral("renamed"), renamed}};
}

} // namespace ledgora::cli::commands

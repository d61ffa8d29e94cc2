#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Confirmation.h"
#include "auth/Rights.h"
#include "datacare/BackupService.h"
#include "datacare/DataMaintenance.h"
#include "datacare/RestoreService.h"
#include "datacare/SystemRebuild.h"
#include "platform/AppPaths.h"

#include <QFileInfo>

namespace ledgora::cli::commands {

QJsonObject backup(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("to")}, 0, 0);
    Books &books = context.openBooks(QString::fromUtf8(Rights::Backup));
    BackupService service(books);
    const QString folder =
        line.has(QStringLiteral("to")) ? line.value(QStringLiteral("to")) : service.storedFolder();
    throwUnlessOk(service.run(folder));
    return {{QStringLiteral("archive"), BackupService::withSeparator(folder) + BackupService::ArchiveName}};
}

QJsonObject restore(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1, {YesFlag});
    const QString archive = QFileInfo(line.positional(0)).absoluteFilePath();
    // Missing books have no user to ask, as at the restricted start.
    Books &books = QFileInfo::exists(AppPaths::mainDatabase())
                       ? context.openBooks(QString::fromUtf8(Rights::Backup))
                       : context.heldBooks();
    throwUnlessOk(RestoreService::run(books, archive, commandLineAsker(context, line)));
    RestoreService::dropPreviousData(books.home());
    return {{QStringLiteral("restored"), archive}};
}

QJsonObject rebuild(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("keep")}, 0, 0, {YesFlag});
    SystemRebuild::Keep keep;
    for (const QString &what :
         line.value(QStringLiteral("keep")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (what == QLatin1String("partners"))
            keep.partners = true;
        else if (what == QLatin1String("staff"))
            keep.staff = true;
        else if (what == QLatin1String("categories"))
            keep.categories = true;
        else
            throw CliFailure::usage(
                QStringLiteral("--keep: unknown \"%1\" (partners, staff, categories)").arg(what));
    }
    Books &books = context.openBooks(QString::fromUtf8(Rights::Admin));
    throwUnlessOk(SystemRebuild::rebuild(books, keep, commandLineAsker(context, line)));
    return {{QStringLiteral("message"), SystemRebuild::DoneMessage}};
}

QJsonObject compact(CliContext &context, const QStringList &words) {
    CommandLine::parse(words, {}, 0, 0);
    throwUnlessOk(DataMaintenance::run(context.openBooks(QString::fromUtf8(Rights::Backup))));
    return {{QStringLiteral("message"), DataMaintenance::DoneMessage}};
}

} // namespace ledgora::cli::commands

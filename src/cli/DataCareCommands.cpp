/*
 * Implements the data-care commands backup, restore, rebuild, compact and migrate. Each one parses
 * its words with CommandLine before it opens any books, so usage errors come before a login. It
 * then opens the books through the context, mostly under a named right, and runs one service call.
 * It passes the result to throwUnlessOk and answers with a small JSON object.
 */
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Confirmation.h"
#include "auth/Rights.h"
#include "datacare/BackupService.h"
#include "datacare/BooksMigration.h"
#include "datacare/DataMaintenance.h"
#include "datacare/RestoreService.h"
#include "datacare/SystemRebuild.h"
#include "db/EngineFactory.h"
#include "db/postgres/PostgresDatabase.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <unistd.h>

namespace ledgora::cli::commands {

QJsonObject backup(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("to")}, 0, 0);
    Books &books = context.openBooks(QString::fromUtf8(Rights::Backup));
    BackupService service(books);
    // An explicit --to wins over the folder the service stored, and the reported archive is that
    // folder plus the fixed archive name.
    const QString folder =
        line.has(QStringLiteral("to")) ? line.value(QStringLiteral("to")) : service.storedFolder();
    throwUnlessOk(service.run(folder));
    return {{QStringLiteral("archive"), BackupService::withSeparator(folder) + BackupService::ArchiveName}};
}

QJsonObject restore(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1, {YesFlag});
    // Made absolute before the books are chosen, so the path reported back does not depend on the
    // working folder.
    const QString archive = QFileInfo(line.positional(0)).absoluteFilePath();
    // Missing books have no user to ask, as at the restricted start.
    // Server books are restored through their own login, as they are opened.
    Books &books =
        QFileInfo::exists(AppPaths::mainDatabase()) || EngineFactory::onServer(Config(AppPaths::home()))
            ? context.openBooks(QString::fromUtf8(Rights::Backup))
            : context.heldBooks();
    throwUnlessOk(RestoreService::run(books, archive, commandLineAsker(context, line)));
    // Called only after the restore result has passed throwUnlessOk.
    RestoreService::dropPreviousData(books.home());
    return {{QStringLiteral("restored"), archive}};
}

QJsonObject rebuild(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("keep")}, 0, 0, {YesFlag});
    SystemRebuild::Keep keep;
    // Parsed before the books are opened, so a misspelt --keep fails without a login. Empty items
    // are skipped: "partners,,staff" keeps two kinds, and no --keep at all keeps none.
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
    // The result is discarded, so parsing serves only to refuse any positional or option.
    CommandLine::parse(words, {}, 0, 0);
    throwUnlessOk(DataMaintenance::run(context.openBooks(QString::fromUtf8(Rights::Backup))));
    return {{QStringLiteral("message"), DataMaintenance::DoneMessage}};
}

namespace {

// A libpq connection string: a URI, or key=value words.
bool namesServer(const QString &target) {
    static const QRegularExpression url(QStringLiteral(R"(^postgres(ql)?://|^\s*\w+\s*=)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return url.match(target).hasMatch();
}

} // namespace

QJsonObject migrate(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("to")}, 0, 0);
    const QString target = line.value(QStringLiteral("to"));
    if (target.isEmpty())
        throw CliFailure::usage(QStringLiteral("migrate: --to URL (a server database) or --to DIR (a new "
                                               "program folder) is needed"));
    Books &books = context.openBooks(QString::fromUtf8(Rights::Admin));
    const bool toServer = namesServer(target);
    // Migration only crosses engines: a server target needs file books, and a folder target needs
    // server books.
    if (toServer == books.onServer())
        throw CliFailure::usage(toServer ? QStringLiteral("migrate: these books are on a server already; "
                                                          "--to DIR copies them into a program folder")
                                         : QStringLiteral("migrate: these books are a file already; --to URL "
                                                          "copies them onto a server"));
    // The percentage on a terminal; nothing in a pipe or a log.
    const bool terminal = isatty(fileno(stderr)) != 0;
    const BooksMigration::Progress progress = [terminal](int percent) {
        if (!terminal)
            return;
        // The \r returns to the start of the line so each percentage overwrites the last, and the
        // newline is added once 100 is reached. %3d pads the number, so 7 prints as "  7%".
        std::fprintf(stderr, "\rmigrate: %3d%%%s", percent, percent >= 100 ? "\n" : "");
        std::fflush(stderr);
    };
    QString to;
    BooksMigration::Result copied;
    if (toServer) {
        // The reported target is the masked form of the URL, while the unmasked text goes to the
        // copy.
        to = PostgresDatabase::masked(target);
        copied = BooksMigration::intoServer(books.db(), target, books.config().databasePassword(), progress);
    } else {
        // Resolved once, so the folder copied into, its Config and the reported path all agree.
        to = QDir(target).absolutePath();
        // The new folder keeps its books in the file, whatever named the server books copied from.
        qunsetenv("LEDGORA_DATABASE_URL");
        copied = BooksMigration::intoFolder(books.db(), to, Config(to), progress);
    }
    throwUnlessOk(copied);
    QJsonObject tables;
    // Each table's row count becomes one member of the tables object, keyed by the table name.
    for (const auto &[table, rows] : copied.tables)
        tables.insert(table, rows);
    return {{QStringLiteral("from"), books.db().path()},
            {QStringLiteral("to"), to},
            {QStringLiteral("tables"), tables},
            {QStringLiteral("rows"), copied.rows},
            {QStringLiteral("balances"), QJsonObject{{QStringLiteral("cash"), copied.cash},
                                                     {QStringLiteral("bank"), copied.bank},
                                                     {QStringLiteral("partners"), copied.partners}}}};
}

} // namespace ledgora::cli::commands

/*
 * Times backup, restore, maintenance and migration of the generated million-row books. Backup,
 * restore and maintenance each build their own GeneratedHome. That is a fresh program folder from
 * DataFolder::create whose main data file is replaced by a copy of the cached generated books
 * before they are opened, plus a separate folder for backup archives. Migration instead uses the
 * server report stage: it reports that stage's one-off migration onto the server rather than
 * repeating it, and times copying the books back into a new program folder.
 */
#include "ReportStage.h"
#include "VoucherBooks.h"
#include "books/Books.h"
#include "books/DataFolder.h"
#include "datacare/BackupService.h"
#include "datacare/BooksMigration.h"
#include "datacare/DataMaintenance.h"
#include "datacare/RestoreService.h"
#include "db/Database.h"
#include "platform/Config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace ledgora;

namespace {

// A program folder whose main books are the generated ones of one million ledger rows.
struct GeneratedHome {
    // Program folder created by DataFolder::create; its data/data.dat is the books.
    QTemporaryDir dir;
    // Receives backup archives, outside the program folder.
    QTemporaryDir backups;
    Config config;
    Books books;
    // Non-empty when setup failed; each benchmark then skips with this text.
    QString error;

    GeneratedHome() {
        const bench::VoucherBooks::Facts facts = bench::VoucherBooks::cached();
        if (!facts.error.isEmpty()) {
            error = facts.error;
            return;
        }
        if (!DataFolder::create(dir.path(), config).ok()) {
            error = QStringLiteral("data folder");
            return;
        }
        // The data file is swapped before open, so the books opened are the generated ones rather
        // than the fresh folder's own.
        putBack(facts.file);
        books.open(dir.path(), config);
    }
    QString mainFile() const { return QDir(dir.path()).filePath(QStringLiteral("data/data.dat")); }
    void putBack(const QString &file) {
        // QFile::copy does not overwrite an existing file, hence the remove first.
        QFile::remove(mainFile());
        QFile::copy(file, mainFile());
        // Owner read and write, so the copy can be written to whatever the source file's
        // permissions were.
        QFile::setPermissions(mainFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Path of the archive that backup writes into the backups folder.
    QString archive() const { return QDir(backups.path()).filePath(BackupService::ArchiveName); }
};

} // namespace

static void BackupGeneratedBooks(benchmark::State &state) {
    GeneratedHome home;
    if (!home.error.isEmpty())
        return state.SkipWithError(home.error.toStdString().c_str());
    for (auto _ : state) {
        // Every iteration backs up into the same folder; archive_MB is read after the loop from
        // the last archive.
        const Outcome done = BackupService(home.books).backup(home.backups.path());
        if (!done.ok())
            return state.SkipWithError(done.message.toStdString().c_str());
    }
    state.counters["archive_MB"] = double(QFileInfo(home.archive()).size()) / 1e6;
}
BENCHMARK(BackupGeneratedBooks)->Unit(benchmark::kMillisecond)->Iterations(2);

static void RestoreGeneratedBooks(benchmark::State &state) {
    GeneratedHome home;
    if (!home.error.isEmpty())
        return state.SkipWithError(home.error.toStdString().c_str());
    // A single archive is made before the loop and restored on every iteration.
    if (!BackupService(home.books).backup(home.backups.path()).ok())
        return state.SkipWithError("backup");
    for (auto _ : state) {
        const Outcome done =
            RestoreService(home.dir.path(), home.config).restore(home.archive(), &home.books);
        if (!done.ok())
            return state.SkipWithError(done.message.toStdString().c_str());
        // dropPreviousData runs outside the timed part and leaves the folder ready for the next
        // restore.
        state.PauseTiming();
        RestoreService::dropPreviousData(home.dir.path());
        state.ResumeTiming();
    }
}
BENCHMARK(RestoreGeneratedBooks)->Unit(benchmark::kMillisecond)->Iterations(2);

// The maintenance (integrity checks and compaction) against one plain VACUUM of the same books.
static void MaintainGeneratedBooks(benchmark::State &state) {
    GeneratedHome home;
    if (!home.error.isEmpty())
        return state.SkipWithError(home.error.toStdString().c_str());
    // Argument 1 runs one plain VACUUM and argument 0 runs the full maintenance, one iteration
    // each.
    const bool plainVacuum = state.range(0) == 1;
    for (auto _ : state) {
        if (plainVacuum) {
            home.books.db().exec(QStringLiteral("VACUUM"));
        } else if (const Outcome done = DataMaintenance::run(home.books); !done.ok()) {
            return state.SkipWithError(done.message.toStdString().c_str());
        }
    }
}
BENCHMARK(MaintainGeneratedBooks)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"vacuum_only"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// `migrate` of the generated books: onto the server (direction 0, done once by the server's report stage)
// and from there back into the encrypted file of a new program folder (direction 1).
static void MigrateGeneratedBooks(benchmark::State &state) {
    const auto server = bench::ReportStage::Engine::Server;
    if (!bench::ReportStage::ready(state, server))
        return;
    bench::ReportStage &stage = bench::ReportStage::instance(server);
    const bool back = state.range(0) == 1;
    for (auto _ : state) {
        // Direction 0 reports the seconds and row count the stage measured when it migrated,
        // without running the migration again.
        if (!back) {
            state.SetIterationTime(stage.migrateSeconds());
            state.counters["rows"] = static_cast<double>(stage.migratedRows());
            continue;
        }
        // Each iteration migrates into a fresh folder, and only intoFolder is timed.
        QTemporaryDir home;
        const auto start = std::chrono::steady_clock::now();
        const BooksMigration::Result moved =
            BooksMigration::intoFolder(stage.db(), home.path(), Config(home.path()));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!moved.ok())
            return state.SkipWithError(moved.message.toStdString().c_str());
        state.counters["rows"] = static_cast<double>(moved.rows);
    }
    state.counters["target_s"] = 60.0;
}
BENCHMARK(MigrateGeneratedBooks)
    ->ArgName("back")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

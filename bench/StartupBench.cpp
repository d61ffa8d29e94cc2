/*
 * Times two startup steps on fresh temporary folders: laying out a new data folder, and opening
 * its main database with the default configuration's key to read one setting. Each iteration of
 * the first makes and removes its own directory, so that cost is included.
 */
#include "books/DataFolder.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/Config.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ledgora;

static void CreateDataFolder(benchmark::State &state) {
    const Config config;
    for (auto _ : state) {
        QTemporaryDir dir;
        const auto result = DataFolder::create(dir.path(), config);
        if (!result.ok())
            state.SkipWithError(result.message.toStdString().c_str());
    }
}
BENCHMARK(CreateDataFolder)->Unit(benchmark::kMillisecond);

static void OpenMainDatabase(benchmark::State &state) {
    const Config config;
    QTemporaryDir dir;
    // Made once, so each iteration only opens the existing file.
    DataFolder::create(dir.path(), config);
    const QString path = dir.filePath(QStringLiteral("data/data.dat"));
    for (auto _ : state) {
        Database db(path, config.databaseKey());
        // DoNotOptimize keeps the read value, so the read is not dropped from the loop.
        benchmark::DoNotOptimize(SettingsStore(db).value(QStringLiteral("dbver")));
    }
}
BENCHMARK(OpenMainDatabase)->Unit(benchmark::kMillisecond);

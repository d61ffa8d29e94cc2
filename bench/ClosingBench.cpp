#include "BenchSamples.h"
#include "ReportStage.h"

#include "closing/MonthEnd.h"
#include "closing/MonthEndUndo.h"
#include "closing/YearEnd.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/AppClock.h"
#include "platform/Config.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace ledgora;
using ledgora::bench::ReportStage;
using ledgora::bench::Samples;

namespace {

constexpr int MonthIterations = 20;

double secondsOf(const std::function<void()> &work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The month-end of the cash ledger's busiest month (about 30,000 rows over the ledgers), then its undo;
// each pair leaves the books as they were. before 1: the month before is settled first, as in books settled
// month by month, so the month-end starts from the sums that one kept; before 0: the books' first
// month-end, which reads the whole ledgers. server 1: the same books on the PostgreSQL server.
void MonthEndAndUndo(benchmark::State &state) {
    const ReportStage::Engine engine = ReportStage::engineOf(state.range(1));
    if (!ReportStage::ready(state, engine))
        return;
    ReportStage &s = ReportStage::instance(engine);
    Database &db = s.db();
    const ReportStage::Span &month = s.busiestMonth();
    const bool undo = state.range(0) == 1;
    const bool before = state.range(2) == 1;
    SettingsStore settings(db);
    const QString lastjc = settings.value(QStringLiteral("lastjc"));
    const QDate monthBefore = month.start.addMonths(-1);
    settings.setValue(QStringLiteral("lastjc"), (before ? monthBefore : month.start).toString(Qt::ISODate));
    if (before) {
        if (const Outcome settled =
                MonthEnd(db).run({month.start.addDays(-1), QStringLiteral("上月")}, AppClock::today());
            !settled.ok()) {
            state.SkipWithError(settled.message.toStdString().c_str());
            return;
        }
    }
    Samples samples(state, MonthIterations);
    for (auto _ : state) {
        const auto settle = [&] {
            return MonthEnd(db).run({month.end, QStringLiteral("基准月")}, AppClock::today());
        };
        Outcome outcome = undo ? settle() : samples.measure(settle);
        if (outcome.ok())
            outcome = undo ? samples.measure([&] { return MonthEndUndo(db).run(); }) : MonthEndUndo(db).run();
        if (!outcome.ok()) {
            state.SkipWithError(outcome.message.toStdString().c_str());
            break;
        }
    }
    if (before)
        MonthEndUndo(db).run();
    settings.setValue(QStringLiteral("lastjc"), lastjc);
    state.SetLabel(month.label().toStdString());
    samples.report(undo ? 50.0 : 200.0);
}
BENCHMARK(MonthEndAndUndo)
    ->ArgNames({"undo", "server", "before"})
    ->Args({0, 0, 1})
    ->Args({0, 0, 0})
    ->Args({1, 0, 1})
    ->Args({0, 1, 1})
    ->Args({0, 1, 0})
    ->Args({1, 1, 1})
    ->Iterations(MonthIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The year-end on a fresh copy of the books, compaction included, against what it cannot do without: one
// VACUUM of a copy of the same file plus copying its ledger tables once. Target: under 3 times that.
void YearEndAgainstVacuum(benchmark::State &state) {
    if (!ReportStage::ready(state))
        return;
    const bench::VoucherBooks::Facts &facts = ReportStage::instance().facts();
    for (auto _ : state) {
        QTemporaryDir plain;
        QTemporaryDir settled;
        for (const QTemporaryDir *dir : {&plain, &settled}) {
            if (const QString error = ReportStage::copyBooks(dir->path(), facts); !error.isEmpty()) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
        }
        double vacuum = 0;
        double copy = 0;
        {
            Books books;
            books.open(plain.path(), Config(plain.path()));
            vacuum = secondsOf([&] { books.compact(); });
            copy = secondsOf([&] {
                for (const QString &table : YearEnd::Tables)
                    books.db().copyTable(table, QStringLiteral("copy_") + table);
            });
        }
        Books books;
        books.open(settled.path(), Config(settled.path()));
        books.session().begin({QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
        YearEnd::Result result;
        const double yearEnd = secondsOf([&] {
            result = YearEnd::run(books, {AppClock::today(), QStringLiteral("基准年")}, AppClock::today());
        });
        if (!result.ok() || !result.compaction.ok()) {
            state.SkipWithError("the year-end failed");
            return;
        }
        state.SetIterationTime(yearEnd);
        state.counters["vacuum_s"] = vacuum;
        state.counters["copy_s"] = copy;
        state.counters["year_end_s"] = yearEnd;
        state.counters["ratio"] = yearEnd / (vacuum + copy);
        state.counters["target_ratio"] = 3.0;
    }
}
BENCHMARK(YearEndAgainstVacuum)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

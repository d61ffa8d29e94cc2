/*
 * Times ReminderScan::scan over the file-engine report books, with both limits set to the same
 * amount, and records the partner count beside how many partners the scan listed. Each timed call
 * goes through Samples, which supplies the manual time.
 */
#include "BenchSamples.h"
#include "ReportStage.h"

#include "reminders/ReminderScan.h"

#include <benchmark/benchmark.h>

using namespace ledgora;
using ledgora::bench::ReportStage;
using ledgora::bench::Samples;

namespace {

constexpr int ScanIterations = 60;

// limits 0: every partner with any balance is listed (1 fen each way); 1: 10,000.00 each way.
void ReminderScanAll(benchmark::State &state) {
    if (!ReportStage::ready(state))
        return;
    ReportStage &s = ReportStage::instance();
    // Argument 0 picks one fen, so any nonzero balance passes; any other value picks 10,000 yuan.
    const Money limit = state.range(0) == 0 ? Money::fromFen(1) : Money::fromYuan(10'000);
    const ReminderScan::Limits limits{limit, limit};
    Samples samples(state, ScanIterations);
    std::size_t listed = 0;
    for (auto _ : state)
        listed = samples.measure([&] { return ReminderScan::scan(s.db(), limits); }).size();
    state.counters["partners"] = static_cast<double>(s.partners());
    state.counters["listed"] = static_cast<double>(listed);
    samples.report(100.0);
}
BENCHMARK(ReminderScanAll)
    ->ArgName("limits")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(ScanIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

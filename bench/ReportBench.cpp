/*
 * Times three reports over the prepared report books: the cash flow ledger over a span, the
 * partner reconciliation and the cash journal. Each benchmark first checks ReportStage::ready and
 * times one cold call into the first_ms counter. It then measures the fixed number of iterations
 * through Samples and checks every result against a count the stage worked out, skipping with an
 * error at the first mismatch. The first two run against the PostgreSQL copy when their server
 * argument is 1; the journal always uses the file books.
 */
#include "BenchSamples.h"
#include "ReportStage.h"

#include "db/Database.h"
#include "reports/CashFlowLedger.h"
#include "reports/CashJournal.h"
#include "reports/PartnerReconciliation.h"

#include <benchmark/benchmark.h>

using namespace ledgora;
using ledgora::bench::ReportStage;
using ledgora::bench::Samples;

namespace {

// The same count goes to Samples and to Iterations at registration.
constexpr int ReportIterations = 60;

// The first call of a run pays for preparing the statement and for pages not yet in the cache.
template <typename Call> void timeFirstCall(benchmark::State &state, Call &&call) {
    // The difference of two wallMs readings is the call's wall time in milliseconds.
    const double start = Samples::wallMs();
    // The result is discarded; only the elapsed time is kept.
    call();
    state.counters["first_ms"] = Samples::wallMs() - start;
}

// span 0: the busiest month of the cash ledger; span 1: enough months up to it for 30,000 rows. server 1:
// the same books on the PostgreSQL server.
void CashFlowLedgerRows(benchmark::State &state) {
    // engineOf maps 1 to the server and any other value to the file.
    const ReportStage::Engine engine = ReportStage::engineOf(state.range(1));
    if (!ReportStage::ready(state, engine))
        return;
    ReportStage &s = ReportStage::instance(engine);
    // Span 0 is the busiest month and 1 the wider span, both found once when the stage was
    // prepared.
    const ReportStage::Span &span = s.span(state.range(0));
    CashFlowLedger ledger(s.db());
    const auto account = CashFlowLedger::Account::Cash;
    timeFirstCall(state, [&] { return ledger.rows(account, span.start, span.end); });
    Samples samples(state, ReportIterations);
    for (auto _ : state) {
        const std::vector<CashFlowRow> rows =
            samples.measure([&] { return ledger.rows(account, span.start, span.end); });
        // span.rows comes from the stage's own per-month count of the cash ledger, so the ledger
        // must return exactly that many rows for the span's dates.
        if (static_cast<qint64>(rows.size()) != span.rows) {
            state.SkipWithError("the rows differ from the ledger's count");
            break;
        }
    }
    state.SetLabel(span.label().toStdString());
    state.counters["rows"] = static_cast<double>(span.rows);
    samples.report(60.0);
}
BENCHMARK(CashFlowLedgerRows)
    ->ArgNames({"span", "server"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(ReportIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// server 1: the same books on the PostgreSQL server.
void PartnerReconciliationAll(benchmark::State &state) {
    const ReportStage::Engine engine = ReportStage::engineOf(state.range(1));
    if (!ReportStage::ready(state, engine))
        return;
    ReportStage &s = ReportStage::instance(engine);
    // Argument 1 passes a callback that only counts its calls; otherwise the empty Progress none
    // is passed.
    const bool withProgress = state.range(0) == 1;
    int calls = 0;
    const PartnerReconciliation::Progress progress = [&calls](int, int) { ++calls; };
    const PartnerReconciliation::Progress none;
    timeFirstCall(state,
                  [&] { return PartnerReconciliation::compute(s.db(), withProgress ? progress : none); });
    Samples samples(state, ReportIterations);
    for (auto _ : state) {
        const std::vector<PartnerBalanceRow> rows = samples.measure(
            [&] { return PartnerReconciliation::compute(s.db(), withProgress ? progress : none); });
        // The reconciliation must return one row per partner with `pro` det, the count the stage
        // took at preparation.
        if (static_cast<qint64>(rows.size()) != s.partners()) {
            state.SkipWithError("not every partner is listed");
            break;
        }
    }
    // Keeps the call count observable so the counting callback is not optimised away.
    benchmark::DoNotOptimize(calls);
    state.counters["partners"] = static_cast<double>(s.partners());
    samples.report(300.0);
}
BENCHMARK(PartnerReconciliationAll)
    ->ArgNames({"progress", "server"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Iterations(ReportIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// span as for CashFlowLedgerRows; one_handler 1 lists a single handler's rows.
void CashJournalLoad(benchmark::State &state) {
    if (!ReportStage::ready(state))
        return;
    ReportStage &s = ReportStage::instance();
    const ReportStage::Span &span = s.span(state.range(0));
    // one_handler 1 filters on a single fixed handler; 0 passes CashJournal::AllHandlersText.
    const QString handler = state.range(1) == 1 ? QStringLiteral("00013-王芳") : CashJournal::AllHandlersText;
    CashJournal journal(s.db());
    timeFirstCall(state, [&] { return journal.load(span.start, span.end, handler); });
    Samples samples(state, ReportIterations);
    std::size_t listed = 0;
    for (auto _ : state) {
        const CashJournal::Result result =
            samples.measure([&] { return journal.load(span.start, span.end, handler); });
        // Receipts and payments are counted together; zero of both is treated as an error.
        listed = result.receipts.size() + result.payments.size();
        if (listed == 0) {
            state.SkipWithError("the journal is empty");
            break;
        }
    }
    state.SetLabel(span.label().toStdString());
    state.counters["rows"] = static_cast<double>(listed);
    samples.report(100.0);
}
BENCHMARK(CashJournalLoad)
    ->ArgNames({"span", "one_handler"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Iterations(ReportIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

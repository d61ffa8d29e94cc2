/*
 * Measures concurrent posting against the server copy of the report books. Each Seat opens its own
 * PostgreSQL connection and PostingService and posts two-line receipts to random partners. Posters
 * starts one thread per seat, counts successes and failures in atomics, and gathers every
 * posting's latency into one Series under a mutex. SeatsPosting times a fixed number of postings
 * per seat for 1, 2 and 4 seats, and BackupWhileTwoSeatsPost keeps two seats posting while a
 * backup runs.
 */
#include "BenchSamples.h"
#include "ReportStage.h"

#include "datacare/BackupService.h"
#include "db/Database.h"
#include "db/postgres/PostgresDatabase.h"
#include "money/Money.h"
#include "vouchers/DocumentNumbers.h"
#include "vouchers/PostingService.h"

#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace ledgora;
using ledgora::bench::ReportStage;
using ledgora::bench::Series;
using ledgora::bench::VoucherBooks;

namespace {

// Shorthand for the engine every benchmark here requires.
constexpr auto Server = ReportStage::Engine::Server;

struct Partner {
    QString id;
    QString name;
};

// Reads at most the first 2000 partners with pro det, ordered by id, through the given connection.
std::vector<Partner> partnersOf(Database &db) {
    std::vector<Partner> out;
    Statement st = db.prepare(
        QStringLiteral("SELECT id, 单位名称 FROM customer_wldw WHERE pro='det' ORDER BY id LIMIT 2000"));
    while (st.next())
        out.push_back({st.text(0), st.text(1)});
    return out;
}

// One program posting on the server books through a connection of its own, as a seat does.
class Seat {
public:
    // m_db is declared first, so it is built before m_service and m_partners, which both use it.
    // The callback returns true for any list it is handed, and the seed differs for every seat and
    // run.
    Seat(const QString &url, int index, int run)
        : m_db(std::make_unique<PostgresDatabase>(url)),
          m_service(m_db, {QStringLiteral("admin"), QStringLiteral("超级管理员"), true},
                    [](const QStringList &) { return true; }),
          m_partners(partnersOf(m_db)), m_rng(static_cast<unsigned>(index * 7919 + run)),
          // A numbering day of its own for every seat and run, so that no two postings share a number.
          m_numberDay(VoucherBooks::today().addDays(100 + run * 10 + index)) {}

    // Posts one receipt; false when it was not posted.
    bool post() {
        // Picks uniformly among the partners loaded for this seat.
        const Partner &p =
            m_partners[std::uniform_int_distribution<std::size_t>(0, m_partners.size() - 1)(m_rng)];
        Voucher v;
        v.kind = VoucherKind::Id::Receipt;
        v.date = VoucherBooks::today();
        // The sequence counts from 1 within this seat, and the seat's own numbering day keeps its
        // numbers apart from every other seat's.
        v.number = DocumentNumbers::stem(v.kind, m_numberDay) + DocumentNumbers::sequenceText(++m_sequence);
        v.partnerId = p.id;
        v.partnerName = p.name;
        v.handler = QStringLiteral("00013-王芳");
        // Between 1,000 and 5,000,000 fen, that is 10.00 to 50,000.00 yuan, in shortest text form;
        // both lines carry this same amount.
        const QString amount =
            Money::fromFen(std::uniform_int_distribution<qint64>(1'000, 5'000'000)(m_rng)).toShortest();
        v.lines = {
            {QStringLiteral("24"), QStringLiteral("现金"), amount, QString(), QString(), 1},
            {QStringLiteral("25"), QStringLiteral("银行存款"), amount, QStringLiteral("转帐"), QString(), 2}};
        // Only whether the voucher was posted is kept from the result.
        return m_service.post(v).posted();
    }

private:
    Database m_db;
    PostingService m_service;
    std::vector<Partner> m_partners;
    std::mt19937 m_rng;
    QDate m_numberDay;
    int m_sequence = 0;
};

double msSince(std::chrono::steady_clock::time_point start) {
    // Elapsed milliseconds as a double, from the monotonic clock.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Seats posting side by side until `running` goes false (or each has posted `each`): every posting's time.
struct Posters {
    std::vector<std::unique_ptr<Seat>> seats;
    std::vector<std::thread> threads;
    std::mutex lock;
    Series latencies;
    std::atomic<int> posted{0};
    std::atomic<int> failed{0};

    // Every seat is connected before any thread starts, so connection time falls outside the
    // benchmarks' timing.
    Posters(const QString &url, int count, int run) {
        for (int i = 0; i < count; ++i)
            seats.push_back(std::make_unique<Seat>(url, i, run));
    }
    void start(const std::atomic<bool> &running, int each) {
        for (auto &seat : seats) {
            // Each thread uses its seat's raw pointer. join must run before Posters is destroyed,
            // both for those pointers and because destroying a joinable std::thread terminates the
            // program.
            threads.emplace_back([this, &running, each, s = seat.get()] {
                // running is checked before every posting, so a stop takes effect after the
                // posting in flight.
                for (int i = 0; i < each && running; ++i) {
                    const auto start = std::chrono::steady_clock::now();
                    const bool ok = s->post();
                    const double ms = msSince(start);
                    (ok ? posted : failed)++;
                    // Only the Series append is under the lock; the postings themselves run
                    // unlocked.
                    const std::lock_guard<std::mutex> hold(lock);
                    latencies.add(ms);
                }
            });
        }
    }
    void join() {
        for (std::thread &t : threads)
            t.join();
        // Clearing lets start be called again on the same seats.
        threads.clear();
    }
};

// The posting rate of 1, 2 and 4 seats on one server, each posting 400 receipts through its own connection.
void SeatsPosting(benchmark::State &state) {
    if (!ReportStage::ready(state, Server))
        return;
    const QString url = ReportStage::instance(Server).books().config().databaseUrl();
    const int count = static_cast<int>(state.range(0));
    constexpr int Each = 400;
    // run grows across every argument and iteration, giving each Posters unused numbering days.
    // Run 1 with seat 2 numbers on today plus 112, and run 2 with seat 0 on today plus 120.
    static int run = 0;
    for (auto _ : state) {
        Posters posters(url, count, ++run);
        const std::atomic<bool> running{true};
        // The clock starts after the connections are made, so it covers only the postings.
        const auto start = std::chrono::steady_clock::now();
        posters.start(running, Each);
        posters.join();
        const double seconds = msSince(start) / 1000.0;
        // The manual time is the wall time of all seats together.
        state.SetIterationTime(seconds);
        if (posters.failed > 0) {
            state.SkipWithError("a posting failed");
            return;
        }
        // For example, 4 seats posting 400 each is 1,600 postings; done in 2 s, that gives 800 per
        // second.
        state.counters["vouchers_per_s"] = posters.posted.load() / seconds;
        state.counters["p50_ms"] = posters.latencies.at(0.50);
        state.counters["p95_ms"] = posters.latencies.at(0.95);
        state.counters["max_ms"] = posters.latencies.max();
    }
}
BENCHMARK(SeatsPosting)
    ->ArgName("seats")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// A backup of the million-row server books while two seats post: the backup's time (target 10 s) and the
// postings' p95 meanwhile (target 20 ms).
void BackupWhileTwoSeatsPost(benchmark::State &state) {
    if (!ReportStage::ready(state, Server))
        return;
    ReportStage &stage = ReportStage::instance(Server);
    const QString url = stage.books().config().databaseUrl();
    for (auto _ : state) {
        QTemporaryDir into;
        // Run 1000 places these seats' numbering days far beyond those SeatsPosting uses.
        Posters posters(url, 2, 1000);
        std::atomic<bool> running{true};
        // A cap of a million each, so in practice it is running going false that stops the seats.
        posters.start(running, 1'000'000);
        const auto start = std::chrono::steady_clock::now();
        const Outcome done = BackupService(stage.books()).backup(into.path());
        const double seconds = msSince(start) / 1000.0;
        // Stopped after the backup's time is read, so joining the posters is not counted.
        running = false;
        posters.join();
        state.SetIterationTime(seconds);
        if (!done.ok()) {
            state.SkipWithError(done.message.toStdString().c_str());
            return;
        }
        state.counters["backup_s"] = seconds;
        state.counters["target_s"] = 10.0;
        state.counters["postings"] = posters.posted.load();
        // The p95 covers every posting made while the backup ran, plus any in flight when it
        // ended.
        state.counters["posting_p95_ms"] = posters.latencies.at(0.95);
        state.counters["posting_target_ms"] = 20.0;
    }
}
BENCHMARK(BackupWhileTwoSeatsPost)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

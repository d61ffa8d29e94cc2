/*
 * Times voucher posting, reversal, next-number lookup and a raw disk flush. A Stage per engine is
 * built once: the file stage copies the cached books into its own temporary folder and opens them
 * directly, while the server stage borrows ReportStage's migrated books. Both load every partner
 * with pro det. ready refuses a stage whose books would not sync at every commit, and FlushMode
 * can relax that setting for one benchmark and restore it afterwards. Each posting variant numbers
 * its receipts on a day of its own after today.
 */
#include "BenchSamples.h"
#include "ReportStage.h"
#include "VoucherBooks.h"

#include "db/Database.h"
#include "money/Money.h"
#include "platform/AppClock.h"
#include "platform/Config.h"
#include "vouchers/DocumentNumbers.h"
#include "vouchers/PostingService.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace ledgora;
using ledgora::bench::ReportStage;
using ledgora::bench::VoucherBooks;

namespace {

struct Partner {
    QString id;
    QString name;
};

// A private copy of the cached books, opened once for all the benchmarks of the run; on the server, the
// report stage's books there.
struct Stage {
    // For the file stage this folder holds the copied books and the flush probe.
    QTemporaryDir dir;
    // Owns the file database; empty on the server, where db points into ReportStage.
    std::unique_ptr<Database> file;
    Database *db = nullptr;
    std::vector<Partner> partners;
    VoucherBooks::Facts facts;
    // A fixed seed, so every run draws the same partners and amounts in the same order.
    std::mt19937_64 rng{7};
    QString error;
};

void listPartners(Stage &s) {
    // Ordered by id, which decides which partners the busy-partner skew favours.
    const auto rows = s.db->rows(
        QStringLiteral("SELECT id, 单位名称 AS name FROM customer_wldw WHERE pro='det' ORDER BY id"));
    for (const QVariantMap &row : rows)
        s.partners.push_back(
            {row.value(QStringLiteral("id")).toString(), row.value(QStringLiteral("name")).toString()});
}

Stage makeFileStage() {
    Stage made;
    made.facts = VoucherBooks::cached();
    if (!made.facts.error.isEmpty()) {
        made.error = made.facts.error;
        return made;
    }
    // Copied straight into the temporary folder, with no program folder or settings around it.
    const QString file = made.dir.filePath(QStringLiteral("data.dat"));
    if (!QFile::copy(made.facts.file, file)) {
        made.error = QStringLiteral("cannot copy the cached books");
        return made;
    }
    try {
        made.file = std::make_unique<Database>(file, Config().databaseKey());
        made.db = made.file.get();
        listPartners(made);
    } catch (const DbError &e) {
        made.error = e.message();
    }
    // The clock is fixed once the copy has succeeded, even if opening the books threw.
    AppClock::fix(QDateTime(VoucherBooks::today(), QTime(15, 30)));
    return made;
}

Stage makeServerStage() {
    Stage made;
    ReportStage &books = ReportStage::instance(ReportStage::Engine::Server);
    // Takes over the stage's facts and error; db is only borrowed and stays owned by ReportStage.
    made.facts = books.facts();
    made.error = books.error();
    if (!made.error.isEmpty())
        return made;
    try {
        made.db = &books.db();
        listPartners(made);
    } catch (const DbError &e) {
        made.error = e.message();
    }
    return made;
}

Stage &stage(bool server = false) {
    if (server) {
        // Each stage is built on first use and kept for the rest of the run.
        static Stage s = makeServerStage();
        return s;
    }
    static Stage s = makeFileStage();
    return s;
}

using bench::Samples;

// Every posting must reach the disk before it counts as done: synchronous=FULL in the file, a server that
// syncs its log at every commit.
bool durable(Database &db) {
    if (!db.onServer())
        return db.scalar(QStringLiteral("PRAGMA synchronous")).toInt() == 2;
    // Joins both settings into one text, so the comparison requires each to be on.
    return db.scalar(
                 QStringLiteral("SELECT current_setting('fsync') || current_setting('synchronous_commit')"))
               .toString() == QLatin1String("onon");
}

bool ready(benchmark::State &state, bool server = false) {
    Stage &s = stage(server);
    if (!s.error.isEmpty()) {
        state.SkipWithError(s.error.toStdString().c_str());
        return false;
    }
    // ready runs before FlushMode is built, so a benchmark can still relax the setting for its own
    // run.
    if (!durable(*s.db)) {
        state.SkipWithError("the books do not reach the disk at every commit");
        return false;
    }
    state.counters["book_rows"] = static_cast<double>(s.facts.rows);
    state.counters["book_MB"] = static_cast<double>(s.facts.bytes) / (1024.0 * 1024.0);
    if (s.facts.generated)
        state.counters["generate_s"] = s.facts.seconds;
    return true;
}

// A three-line receipt (cash, bank, cash) numbered on `day`'s stem, which no other benchmark uses.
Voucher receipt(Stage &s, const QDate &numberDay, int sequence, bool busyPartner) {
    // u lies in [0, 1).
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(s.rng);
    // The books give busy partners most vouchers; the uniform case picks any partner alike.
    const double position = busyPartner ? u * u : u;
    // min guards the top end; for example, 0.999 times 4000 partners gives index 3996.
    const auto index = std::min(static_cast<std::size_t>(position * static_cast<double>(s.partners.size())),
                                s.partners.size() - 1);
    const Partner &p = s.partners[index];
    // Each call draws its own amount, so the three lines carry independent amounts.
    auto amount = [&s] {
        return Money::fromFen(std::uniform_int_distribution<qint64>(1'000, 5'000'000)(s.rng)).toShortest();
    };
    Voucher v;
    v.kind = VoucherKind::Id::Receipt;
    v.date = VoucherBooks::today();
    v.number = DocumentNumbers::stem(v.kind, numberDay) + DocumentNumbers::sequenceText(sequence);
    v.partnerId = p.id;
    v.partnerName = p.name;
    v.handler = QStringLiteral("00013-王芳");
    v.note = QStringLiteral("月结货款");
    v.lines = {
        {QStringLiteral("24"), QStringLiteral("现金"), amount(), QString(), QString(), 1},
        {QStringLiteral("25"), QStringLiteral("银行存款"), amount(), QStringLiteral("转帐"), QString(), 2},
        {QStringLiteral("24"), QStringLiteral("现金"), amount(), QString(), QString(), 3}};
    return v;
}

PostingService poster(Database &db) {
    return PostingService(db, {QStringLiteral("admin"), QStringLiteral("超级管理员"), true},
                          [](const QStringList &) { return true; });
}

constexpr int PostIterations = 1500;

// With flush 0 the books skip the sync at commit for the benchmark (the file at synchronous=NORMAL in WAL
// mode, the server with synchronous_commit off): what is left is the statements' own work. The real setting
// comes back at the end.
class FlushMode {
public:
    FlushMode(Database &db, bool flush) : m_db(db), m_flush(flush) {
        // Flush 1 leaves the setting untouched, in both the constructor and the destructor.
        if (!m_flush)
            m_db.execScript(m_db.onServer() ? QStringLiteral("SET synchronous_commit = off")
                                            : QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    ~FlushMode() {
        if (!m_flush)
            m_db.execScript(m_db.onServer() ? QStringLiteral("SET synchronous_commit = on")
                                            : QStringLiteral("PRAGMA synchronous = FULL"));
    }
    // Copying is deleted so that the restore in the destructor runs only once.
    FlushMode(const FlushMode &) = delete;
    FlushMode &operator=(const FlushMode &) = delete;

private:
    Database &m_db;
    bool m_flush;
};

// server 1: the same books on the PostgreSQL server.
void PostReceipt(benchmark::State &state) {
    const bool server = state.range(2) == 1;
    if (!ready(state, server))
        return;
    Stage &s = stage(server);
    const bool busy = state.range(0) == 1;
    const bool flush = state.range(1) == 1;
    // Each variant numbers on a day of its own after today, so no number repeats within a run.
    const QDate numberDay =
        VoucherBooks::today().addDays(1 + static_cast<int>(state.range(0) * 2 + state.range(1)));
    // Built before the service and the loop, so the relaxed setting covers every posting and is
    // restored when the function returns.
    const FlushMode mode(*s.db, flush);
    PostingService service = poster(*s.db);
    Samples samples(state, PostIterations);
    int sequence = 0;
    for (auto _ : state) {
        // The voucher is built outside the measured call, so only the post is timed.
        const Voucher v = receipt(s, numberDay, ++sequence, busy);
        const PostingResult result = samples.measure([&] { return service.post(v); });
        if (!result.posted()) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
    }
    samples.report(5.0);
}
BENCHMARK(PostReceipt)
    ->ArgNames({"busy_partner", "flush", "server"})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 1})
    ->Args({1, 0, 1})
    ->Iterations(PostIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ReverseReceipt(benchmark::State &state) {
    if (!ready(state))
        return;
    Stage &s = stage();
    const bool flush = state.range(0) == 1;
    // Days 10 and 11 after today, apart from PostReceipt's days 1 to 4.
    const QDate numberDay = VoucherBooks::today().addDays(10 + static_cast<int>(state.range(0)));
    const FlushMode mode(*s.db, flush);
    PostingService service = poster(*s.db);
    Samples samples(state, PostIterations);
    int sequence = 0;
    for (auto _ : state) {
        const Voucher v = receipt(s, numberDay, ++sequence, true);
        // Each iteration posts a fresh receipt untimed and then times only its reversal by
        // register id.
        const PostingResult posted = service.post(v);
        if (!posted.posted()) {
            state.SkipWithError(posted.message.toStdString().c_str());
            break;
        }
        const PostingResult result = samples.measure([&] { return service.reverse(posted.registerId, v); });
        if (!result.posted()) {
            state.SkipWithError(("reverse(): " + result.message.toStdString()).c_str());
            break;
        }
    }
    samples.report(5.0);
}
BENCHMARK(ReverseReceipt)
    ->ArgName("flush")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(PostIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void NextNumberAfter9000(benchmark::State &state) {
    if (!ready(state))
        return;
    Stage &s = stage();
    // The expected number is one past ReceiptsToday on today's stem, and every iteration checks
    // against it.
    const QString expected = DocumentNumbers::stem(VoucherKind::Id::Receipt, VoucherBooks::today()) +
                             DocumentNumbers::sequenceText(VoucherBooks::ReceiptsToday + 1);
    Samples samples(state, 2000);
    for (auto _ : state) {
        const QString number = samples.measure(
            [&] { return DocumentNumbers::next(*s.db, VoucherKind::Id::Receipt, VoucherBooks::today()); });
        if (number != expected) {
            state.SkipWithError(("unexpected number " + number.toStdString()).c_str());
            break;
        }
    }
    samples.report(1.0);
}
BENCHMARK(NextNumberAfter9000)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor under every commit above: one 64 KiB write and its fdatasync in the books' folder.
void DiskFlush(benchmark::State &state) {
    if (!ready(state))
        return;
    // The probe sits in the file stage's temporary folder, on the same disk as the copied books.
    const QByteArray path = stage().dir.filePath(QStringLiteral("flush.probe")).toLocal8Bit();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the probe file");
        return;
    }
    const std::vector<char> page(64 * 1024, 'x');
    Samples samples(state, PostIterations);
    off_t offset = 0;
    for (auto _ : state) {
        const bool ok = samples.measure([&] {
            // A short write counts as a failure, as does a failing fdatasync.
            return ::pwrite(fd, page.data(), page.size(), offset) == static_cast<ssize_t>(page.size()) &&
                   ::fdatasync(fd) == 0;
        });
        if (!ok) {
            state.SkipWithError("write or fdatasync failed");
            break;
        }
        // The offset wraps at 16 MiB, that is 256 pages of 64 KiB, so the probe file never grows
        // past 16 MiB.
        offset = (offset + static_cast<off_t>(page.size())) % (16 * 1024 * 1024);
    }
    ::close(fd);
    samples.report(5.0);
}
BENCHMARK(DiskFlush)->Iterations(PostIterations)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

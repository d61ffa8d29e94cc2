/*
 * Benchmarks bank statement import, automatic matching and reconciliation on a copy of the
 * generated million-row books. BankStage is built once per process: it copies the books, reads the
 * newest bank ledger rows and writes them out as a CSV statement with fee lines mixed in. Every
 * benchmark reaches the stage through ready, which skips the run when setup failed. imported loads
 * the statement into the books only when its table is empty, so BankAutoMatch and BankReconcile
 * reuse whatever an earlier benchmark left behind.
 */
#include "ReportStage.h"
#include "VoucherBooks.h"
#include "bank/BankReconciliation.h"
#include "books/Books.h"
#include "db/Database.h"
#include "money/Money.h"
#include "platform/Config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ledgora;

namespace {

// Total statement lines: 90% come from the ledger (18,000 transfers), and one fee follows every
// nine transfers (2,000 fees).
constexpr int StatementLines = 20'000;

// A copy of the million-row books with a bank statement of 20,000 lines written from the bank ledger's
// last rows: a day or two later than booked, every tenth line a bank fee the books do not have.
struct BankStage {
    // Holds the copied books for as long as the stage lives.
    QTemporaryDir home;
    // Holds statement.csv, kept apart from the books folder.
    QTemporaryDir files;
    Config config;
    Books books;
    QString statement;
    // Date of the last statement line written; BankReconcile reconciles as of this date.
    QDate last;
    // Non-empty when setup failed; ready turns it into a skipped benchmark.
    QString error;

    BankStage() {
        const bench::VoucherBooks::Facts facts = bench::VoucherBooks::cached();
        if (!facts.error.isEmpty()) {
            error = facts.error;
            return;
        }
        // copyBooks returns an error text that is empty on success, and the books are opened only
        // after a successful copy.
        if (error = bench::ReportStage::copyBooks(home.path(), facts); !error.isEmpty())
            return;
        config = Config(home.path());
        books.open(home.path(), config);
        writeStatement();
    }

    void writeStatement() {
        Database &db = books.db();
        struct Row {
            QString day, party;
            qint64 amount;
        };
        std::vector<Row> rows;
        Statement st = db.prepare(QStringLiteral(
            "SELECT substr(录入时间,1,10), 客户名称, 金额 FROM customer_lsz_bank WHERE hr=0 AND hrfix=0 "
            "ORDER BY 帐款编号 DESC LIMIT ?"));
        // Binds 20,000 * 9 / 10 = 18,000 rows. They arrive newest first and are reversed below, so
        // the statement runs in booking order.
        st.bind(1, StatementLines * 9 / 10);
        while (st.next())
            rows.push_back({st.text(0), st.text(1), st.integer(2)});
        std::reverse(rows.begin(), rows.end());
        QStringList lines = {QStringLiteral("某某银行 对公账户交易明细"),
                             QStringLiteral("交易日期,摘要,对方户名,借方发生额,贷方发生额,余额,交易流水号")};
        // Opening balance in fen: 10,000,000,000 fen, which is 100,000,000.00.
        qint64 balance = 100'000'000'00;
        int serial = 0;
        // Appends one CSV line and moves the running balance. A negative amount goes in the debit
        // column and a positive one in the credit column. The balance is quoted because
        // English-locale formatting adds thousands separators (for example 100,000,000.00), which
        // would otherwise split the field. serial numbers the lines from 1.
        const auto add = [&](const QDate &day, const QString &party, qint64 amount, const QString &summary) {
            balance += amount;
            lines << QStringLiteral("%1,%2,%3,%4,%5,\"%6\",%7")
                         .arg(day.toString(QStringLiteral("yyyy/M/d")), summary, party,
                              amount < 0 ? Money::fromFen(-amount).toFixed() : QString(),
                              amount > 0 ? Money::fromFen(amount).toFixed() : QString(),
                              QLocale(QLocale::English).toString(double(balance) / 100, 'f', 2))
                         .arg(++serial);
            last = day;
        };
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QDate booked = QDate::fromString(rows[i].day, Qt::ISODate);
            // Shifts the booked day by 0, 1 or 2 days (i % 3) but never before the previous line's
            // date, so statement dates never go backwards. For example, a row booked on the 5th at
            // i = 2 lands on the 7th, and the next row booked on the 5th (i = 3) also stays on the
            // 7th.
            add(booked.addDays(static_cast<int>(i % 3)) < last ? last
                                                               : booked.addDays(static_cast<int>(i % 3)),
                rows[i].party, rows[i].amount, QStringLiteral("转账"));
            // After every ninth transfer (i = 8, 17, …) a 5.00 fee with no party is charged on the
            // same date as that transfer.
            if (i % 9 == 8)
                add(last, QString(), -500, QStringLiteral("手续费"));
        }
        statement = files.filePath(QStringLiteral("statement.csv"));
        QFile file(statement);
        if (!file.open(QIODevice::WriteOnly))
            error = QStringLiteral("statement file");
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
    }

    // Function-local static: built on first use and then shared by all three benchmarks for the
    // rest of the process.
    static BankStage &instance() {
        static BankStage stage;
        return stage;
    }
};

BankStage *ready(benchmark::State &state) {
    BankStage &stage = BankStage::instance();
    if (!stage.error.isEmpty()) {
        state.SkipWithError(stage.error.toStdString().c_str());
        return nullptr;
    }
    return &stage;
}

// The stage with its statement in the books, as the benchmark before left it or imported now.
BankStage *imported(benchmark::State &state) {
    BankStage *stage = ready(state);
    if (!stage)
        return nullptr;
    Database &db = stage->books.db();
    if (db.scalar(QStringLiteral("SELECT count(*) FROM customer_bank_statement")).toInt() == 0)
        BankReconciliation(db).importFile(stage->statement);
    return stage;
}

// Clears the matches first and the statement lines second.
void emptyStatements(Database &db) {
    db.exec(QStringLiteral("DELETE FROM customer_bank_ticks"));
    db.exec(QStringLiteral("DELETE FROM customer_bank_statement"));
}

// Target: 1 s.
void BankStatementImport(benchmark::State &state) {
    BankStage *stage = ready(state);
    if (!stage)
        return;
    for (auto _ : state) {
        // Clearing happens outside the timed part, so each timed import starts from empty tables.
        state.PauseTiming();
        emptyStatements(stage->books.db());
        state.ResumeTiming();
        const BankReconciliation::Import done =
            BankReconciliation(stage->books.db()).importFile(stage->statement);
        if (!done.ok())
            return state.SkipWithError(done.message.toStdString().c_str());
        state.counters["lines"] = done.imported;
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BankStatementImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// Target: 1 s.
void BankAutoMatch(benchmark::State &state) {
    BankStage *stage = imported(state);
    if (!stage)
        return;
    Database &db = stage->books.db();
    for (auto _ : state) {
        state.PauseTiming();
        // Only the matches are cleared and the imported statement stays, so every iteration
        // matches the same lines from scratch.
        db.exec(QStringLiteral("DELETE FROM customer_bank_ticks"));
        state.ResumeTiming();
        const BankReconciliation::Matched done = BankReconciliation(db).autoMatch();
        if (!done.ok())
            return state.SkipWithError(done.message.toStdString().c_str());
        state.counters["matched"] = done.matched;
        state.counters["statement_unmatched"] = done.statementUnmatched;
    }
    state.counters["target_ms"] = 1000;
}
BENCHMARK(BankAutoMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

// Target: 200 ms.
void BankReconcile(benchmark::State &state) {
    BankStage *stage = imported(state);
    if (!stage)
        return;
    Database &db = stage->books.db();
    // Reconciliation reads the existing matches; they are made here only when no earlier benchmark
    // left any.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM customer_bank_ticks")).toInt() == 0)
        BankReconciliation(db).autoMatch();
    for (auto _ : state) {
        const BankReconciliation::Statement s = BankReconciliation(db).reconcile(stage->last);
        // DoNotOptimize keeps the reconciliation result from being discarded as unused.
        benchmark::DoNotOptimize(s.adjustedLedger);
        // The items counter sums the four lists of entries found on only one side.
        state.counters["items"] =
            static_cast<double>(s.bankReceivedNotBooked.size() + s.bankPaidNotBooked.size() +
                                s.bookedNotReceived.size() + s.bookedNotPaid.size());
    }
    state.counters["target_ms"] = 200;
}
BENCHMARK(BankReconcile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

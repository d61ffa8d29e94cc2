#pragma once

#include "VoucherBooks.h"
#include "books/Books.h"

#include <QDate>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace benchmark {
class State;
}

namespace ledgora::bench {

// A private copy of the cached voucher books for the report benchmarks, opened once per run, with the
// user and the clock set as after a log-in on the books' last day: in a program folder of its own, or
// moved onto the benchmark run's PostgreSQL server (scripts/with-test-server, LEDGORA_TEST_DATABASE_URL).
class ReportStage {
public:
    enum class Engine { File, Server };
    static ReportStage &instance(Engine engine = Engine::File);
    // The engine a benchmark argument names: 1 is the server.
    static Engine engineOf(std::int64_t server) { return server == 1 ? Engine::Server : Engine::File; }

    // False, with the benchmark skipped, when the books could not be prepared; adds the books' size.
    static bool ready(benchmark::State &state, Engine engine = Engine::File);

    Database &db() { return m_books.db(); }
    Books &books() { return m_books; }
    const VoucherBooks::Facts &facts() const { return m_facts; }
    // Why the books could not be prepared; empty when they were.
    const QString &error() const { return m_error; }
    // Days of the cash ledger and the number of rows dated in them.
    struct Span {
        QDate start;
        QDate end;
        qint64 rows = 0;
        QString label() const;
    };
    static constexpr qint64 WideRows = 30'000;

    // The calendar month of the cash ledger with the most rows.
    const Span &busiestMonth() const { return m_month; }
    // That month and as many months before it as make WideRows rows.
    const Span &wideSpan() const { return m_wide; }
    // busiestMonth() for 0, wideSpan() for 1.
    const Span &span(std::int64_t which) const { return which == 1 ? m_wide : m_month; }
    // Partners of the reconciliation (`pro` "det").
    qint64 partners() const { return m_partners; }

    // Lays out a program folder in `home` holding a copy of the cached books; the cache itself must stay as
    // generated. Returns why it could not, or an empty text.
    static QString copyBooks(const QString &home, const VoucherBooks::Facts &facts);

    bool onServer() const { return m_engine == Engine::Server; }
    // Seconds the move of the books onto the server took (`migrate`); 0 for the file.
    double migrateSeconds() const { return m_migrateSeconds; }
    qint64 migratedRows() const { return m_migratedRows; }

private:
    explicit ReportStage(Engine engine);
    ~ReportStage();
    void prepare();
    // Moves the copy in m_dir onto a fresh database of the server and names it in the folder's settings.
    QString moveOntoServer();

    Engine m_engine;
    QTemporaryDir m_dir;
    QString m_database; // the server database made for the run
    double m_migrateSeconds = 0;
    qint64 m_migratedRows = 0;
    Books m_books;
    VoucherBooks::Facts m_facts;
    QString m_error;
    Span m_month;
    Span m_wide;
    qint64 m_partners = 0;
};

} // namespace ledgora::bench

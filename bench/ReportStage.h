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
// user and the clock set as after a log-in on the books' last day.
class ReportStage {
public:
    static ReportStage &instance();

    // False, with the benchmark skipped, when the books could not be prepared; adds the books' size.
    static bool ready(benchmark::State &state);

    Database &db() { return m_books.db(); }
    Books &books() { return m_books; }
    const VoucherBooks::Facts &facts() const { return m_facts; }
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

private:
    ReportStage();
    void prepare();

    QTemporaryDir m_dir;
    Books m_books;
    VoucherBooks::Facts m_facts;
    QString m_error;
    Span m_month;
    Span m_wide;
    qint64 m_partners = 0;
};

} // namespace ledgora::bench

#include "ReportStage.h"

#include "books/DataFolder.h"
#include "db/Database.h"
#include "platform/AppClock.h"
#include "platform/Config.h"

#include <QDir>

#include <QFile>
#include <benchmark/benchmark.h>

namespace ledgora::bench {

ReportStage &ReportStage::instance() {
    static ReportStage stage;
    return stage;
}

ReportStage::ReportStage() {
    try {
        prepare();
    } catch (const DbError &e) {
        m_error = e.message();
    }
}

void ReportStage::prepare() {
    m_facts = VoucherBooks::cached();
    if (!m_facts.error.isEmpty()) {
        m_error = m_facts.error;
        return;
    }
    // A copy, as the reconciliation rewrites its result table.
    m_error = copyBooks(m_dir.path(), m_facts);
    if (!m_error.isEmpty())
        return;
    m_books.open(m_dir.path(), Config(m_dir.path()));
    m_books.session().begin({QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    Database *m_db = &m_books.db();
    const auto months = m_db->rows(
        QStringLiteral("SELECT substr(录入时间, 1, 7) AS month, count(*) AS n FROM customer_lsz_xj "
                       "GROUP BY month ORDER BY month"));
    if (months.empty()) {
        m_error = QStringLiteral("the cash ledger is empty");
        return;
    }
    const auto rowsOf = [&months](std::size_t i) {
        return months[i].value(QStringLiteral("n")).toLongLong();
    };
    const auto startOf = [&months](std::size_t i) {
        return QDate::fromString(months[i].value(QStringLiteral("month")).toString() + QStringLiteral("-01"),
                                 Qt::ISODate);
    };
    std::size_t busiest = 0;
    for (std::size_t i = 1; i < months.size(); ++i) {
        if (rowsOf(i) > rowsOf(busiest))
            busiest = i;
    }
    m_month = {startOf(busiest), startOf(busiest).addMonths(1).addDays(-1), rowsOf(busiest)};
    m_wide = m_month;
    for (std::size_t i = busiest; i > 0 && m_wide.rows < WideRows; --i) {
        m_wide.start = startOf(i - 1);
        m_wide.rows += rowsOf(i - 1);
    }
    m_partners = m_db->scalar(QStringLiteral("SELECT count(*) FROM customer_wldw WHERE pro=?"),
                              {QStringLiteral("det")})
                     .toLongLong();

    AppClock::fix(QDateTime(VoucherBooks::today(), QTime(15, 30)));
}

QString ReportStage::copyBooks(const QString &home, const VoucherBooks::Facts &facts) {
    if (const DataFolder::Result made = DataFolder::create(home, Config(home)); !made.ok())
        return made.message;
    const QString file = QDir(home).filePath(QStringLiteral("data/data.dat"));
    if (!QFile::remove(file) || !QFile::copy(facts.file, file))
        return QStringLiteral("cannot copy the cached books");
    return {};
}

QString ReportStage::Span::label() const {
    return start.toString(Qt::ISODate) + QStringLiteral("..") + end.toString(Qt::ISODate) +
           QStringLiteral(" (%1 rows)").arg(rows);
}

bool ReportStage::ready(benchmark::State &state) {
    ReportStage &s = instance();
    if (!s.m_error.isEmpty()) {
        state.SkipWithError(s.m_error.toStdString().c_str());
        return false;
    }
    state.counters["book_rows"] = static_cast<double>(s.m_facts.rows);
    state.counters["book_MB"] = static_cast<double>(s.m_facts.bytes) / (1024.0 * 1024.0);
    if (s.m_facts.generated)
        state.counters["generate_s"] = s.m_facts.seconds;
    return true;
}

} // namespace ledgora::bench

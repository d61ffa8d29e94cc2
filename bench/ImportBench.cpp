/*
 * Measures reading and importing 100,000 partner rows from an .xlsx sheet and from the matching
 * .csv. stage builds, once per process, a program folder whose books already hold 10,000 generated
 * partners, and writes the same generated rows into both files. readFile times SheetReader alone.
 * importFile times PartnerImport on a fresh copy of the books in each iteration, keeping the
 * copying, opening and closing out of the timed part. Each registered benchmark passes a pointer
 * to the Stage member that names its file.
 */
#include "BenchPartners.h"

#include "books/DataFolder.h"
#include "db/Database.h"
#include "import/PartnerImport.h"
#include "import/SheetReader.h"
#include "platform/Config.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <xlsxwriter.h>

using namespace ledgora;

namespace {

constexpr int Rows = 100'000;
constexpr int ExistingPartners = 10'000;

// The nine columns of one generated row; one in a hundred repeats a number of the books, one in a
// thousand lacks its contact.
QStringList row(int i, const QString &takenNumber) {
    // Every hundredth row (i = 100, 200, …) reuses an existing partner's number. Other rows get K
    // plus 7 padded digits; for example, i = 42 gives K0000042.
    const QString number = i % 100 == 0 ? takenNumber : QStringLiteral("K%1").arg(i, 7, 10, QLatin1Char('0'));
    // Every thousandth row has no contact, and those 100 rows are also among the number repeats.
    // Odd rows fill the gender cell, and the last cell contains quotes to exercise CSV escaping.
    return {number,
            i % 1000 == 0 ? QString() : QStringLiteral("联系人%1").arg(i % 97),
            QStringLiteral("导入测试商贸有限公司%1").arg(i),
            i % 2 ? QStringLiteral("女士") : QString(),
            QStringLiteral("91330100%1").arg(i, 10, 10, QLatin1Char('0')),
            QStringLiteral("6222 0212 %1").arg(i, 8, 10, QLatin1Char('0')),
            QStringLiteral("杭州市西湖区文三路%1号").arg(i % 500),
            QStringLiteral("0571-8%1").arg(i, 7, 10, QLatin1Char('0')),
            QStringLiteral("备注 \"%1\"").arg(i)};
}

const QStringList Headings{"编号",     "客户名称", "单位名称", "性别",    "税号",
                           "银行帐号", "单位地址", "办公电话", "描述信息"};

// Books with ten thousand partners, and the same hundred thousand rows as .xlsx and as .csv; made once.
struct Stage {
    // Holds the home folder and both sheet files for the life of the process.
    QTemporaryDir dir;
    QString books;
    QString xlsx;
    QString csv;
    QString error;
};

Stage &stage() {
    // Lambda-initialised static: the stage is made on the first call only, and any failure is kept
    // in error.
    static Stage s = [] {
        Stage made;
        const DataFolder::Result folder =
            DataFolder::create(made.dir.filePath(QStringLiteral("home")), Config());
        if (!folder.ok()) {
            made.error = folder.message;
            return made;
        }
        made.books = made.dir.filePath(QStringLiteral("home/data/data.dat"));
        QString taken;
        {
            // Scoped so the database closes, after its checkpoint, before any run copies the file.
            Database db(made.books, Config().databaseKey());
            // The fixed seed 11 gives the same partners and the same reused number on every run.
            std::mt19937_64 rng(11);
            const auto partners =
                bench::BenchPartners::create(db, ExistingPartners, QStringLiteral("2026-01-05"), rng);
            // Takes the short-name column of the first partner, which BenchPartners fills with its
            // generated number.
            taken =
                db.scalar(QStringLiteral("SELECT 简称 FROM customer_wldw WHERE id=?"), {partners.front().id})
                    .toString();
            db.checkpoint();
        }

        made.xlsx = made.dir.filePath(QStringLiteral("partners.xlsx"));
        // Shared strings, as Excel and WPS save a sheet (constant-memory writers use inline strings).
        lxw_workbook *book = workbook_new(made.xlsx.toUtf8().constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        // The CSV is built in memory with CRLF line ends, and its header is left unquoted.
        QByteArray csv = (Headings.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
        for (int c = 0; c < Headings.size(); ++c)
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), Headings.at(c).toUtf8().constData(),
                                   nullptr);
        for (int i = 1; i <= Rows; ++i) {
            const QStringList cells = row(i, taken);
            QStringList quoted;
            for (int c = 0; c < cells.size(); ++c) {
                worksheet_write_string(sheet, static_cast<lxw_row_t>(i), static_cast<lxw_col_t>(c),
                                       cells.at(c).toUtf8().constData(), nullptr);
                // Each data field is quoted with inner quotes doubled, so a cell x "5" becomes "x
                // ""5""".
                QString field = cells.at(c);
                quoted << QLatin1Char('"') + field.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"');
            }
            csv += (quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
        }
        if (workbook_close(book) != LXW_NO_ERROR)
            made.error = QStringLiteral("cannot write the .xlsx");
        made.csv = made.dir.filePath(QStringLiteral("partners.csv"));
        QFile file(made.csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
            made.error = QStringLiteral("cannot write the .csv");
        return made;
    }();
    return s;
}

// The stage, or nothing when it could not be made (the benchmark is then skipped with the reason).
Stage *ready(benchmark::State &state) {
    Stage &s = stage();
    if (s.error.isEmpty())
        return &s;
    state.SkipWithError(s.error.toStdString().c_str());
    return nullptr;
}

// One import of the whole file into a fresh copy of the books: reading the file and the one write.
void importFile(benchmark::State &state, QString Stage::*file) {
    Stage *staged = ready(state);
    if (!staged)
        return;
    Stage &s = *staged;
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Copies to the same name every iteration; the old copy is removed first because
        // QFile::copy does not overwrite.
        const QString copy = s.dir.filePath(QStringLiteral("run.dat"));
        QFile::remove(copy);
        QFile::copy(s.books, copy);
        auto db = std::make_unique<Database>(copy, Config().databaseKey());
        state.ResumeTiming();
        imported = PartnerImport(*db).runFile(s.*file).imported;
        state.PauseTiming();
        // Closing the database is also left out of the timing.
        db.reset();
        state.ResumeTiming();
    }
    state.counters["imported"] = imported;
    // Expects 100,000 − 100 = 99,900. Only the contactless rows are left out, so the 900 other
    // rows that repeat a number still count as imported.
    if (imported != Rows - Rows / 1000)
        state.SkipWithError("not every complete row was imported");
}

// Reading alone, to tell the reader's share of an import from the write's.
void readFile(benchmark::State &state, QString Stage::*file) {
    Stage *staged = ready(state);
    if (!staged)
        return;
    Stage &s = *staged;
    int rows = 0;
    // rows keeps the count from the last read.
    for (auto _ : state)
        rows = SheetReader::readFile(s.*file).rowCount();
    state.counters["rows"] = rows;
}

void BM_ReadSheet_Xlsx(benchmark::State &state) {
    readFile(state, &Stage::xlsx);
}

void BM_ReadSheet_Csv(benchmark::State &state) {
    readFile(state, &Stage::csv);
}

void BM_ImportPartners_Xlsx(benchmark::State &state) {
    importFile(state, &Stage::xlsx);
}

void BM_ImportPartners_Csv(benchmark::State &state) {
    importFile(state, &Stage::csv);
}

} // namespace

// Wall-clock time is used, so file reading counts in full.
BENCHMARK(BM_ReadSheet_Xlsx)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadSheet_Csv)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportPartners_Xlsx)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ImportPartners_Csv)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

/*
 * Benchmarks two report windows under Qt's offscreen platform, using the cached voucher books
 * through ReportStage. The cash ledger benchmark times refreshing the window from an empty date
 * range to a span and checks the row count and that the newest row is visible. The reconciliation
 * benchmark times either opening the partner window until its computation ends and the progress
 * window has gone, or pressing refresh on an open window. An event filter counts the progress
 * window's shows and paints along the way. main installs a message filter, selects the offscreen
 * platform, applies the program's style sheet and a scripted messenger before the benchmarks run.
 * Any message a window raises fails the benchmark.
 */
#include "BenchSamples.h"
#include "ReportStage.h"

#include "common/ScriptedMessenger.h"
#include "partnerreports/Tfmstats_wlfx.h"
#include "partnerreports/Tfmstatsing.h"
#include "reports/CashFlowModel.h"
#include "reports/Tfmstats_xjlsz.h"
#include "settings/WorkingDate.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace ledgora;
using ledgora::bench::ReportStage;
using ledgora::bench::Samples;
using ledgora::bench::Series;

namespace {

// Set in main before any benchmark runs; quiet dereferences it without a check.
ScriptedMessenger *messenger = nullptr;

// A message box would stop an unattended run; any message the windows give fails the benchmark.
bool quiet(benchmark::State &state) {
    // Clears the collected texts after reporting them, so one benchmark's messages do not fail the
    // next.
    if (messenger->texts().isEmpty())
        return true;
    state.SkipWithError(
        ("the window said: " + messenger->texts().join(QLatin1Char('|')).toStdString()).c_str());
    messenger->clear();
    return false;
}

// True while any visible top-level widget is the progress window.
bool progressShowing() {
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<Tfmstatsing *>(top) && top->isVisible())
            return true;
    }
    return false;
}

constexpr int LedgerIterations = 40;

// Fills the window's two date fields by object name; a renamed field makes findChild return null
// here.
void setRange(Tfmstats_xjlsz &window, const QDate &start, const QDate &end) {
    window.findChild<QLineEdit *>(QStringLiteral("date_xjlszstart"))->setText(WorkingDate::format(start));
    window.findChild<QLineEdit *>(QStringLiteral("date_xjlszend"))->setText(WorkingDate::format(end));
}

// Refresh on the span (as for CashFlowLedgerRows), from an empty range, until the grid has painted the
// rows; the time of refresh() alone goes out as refresh_p50_ms.
void CashLedgerWindow(benchmark::State &state) {
    if (!ReportStage::ready(state))
        return;
    ReportStage &s = ReportStage::instance();
    // range(0) selects the span, 0 or 1 as registered below.
    const ReportStage::Span &span = s.span(state.range(0));
    QWidget mainWindow;
    mainWindow.resize(1024, 768);
    mainWindow.show();
    Tfmstats_xjlsz window(s.books(), &mainWindow);
    window.show();
    QCoreApplication::processEvents();
    auto *grid = window.findChild<QTableView *>(QStringLiteral("dbg_xjlsz"));
    if (!grid) {
        state.SkipWithError("the window has no grid dbg_xjlsz");
        return;
    }
    // The day before the books begin, so a refresh on it lists no rows and every measured refresh
    // starts from an empty grid.
    const QDate emptyDay = ledgora::bench::VoucherBooks::firstDay().addDays(-1);

    // Returns the time of refresh() alone and the model's row count; the repaint after it counts
    // only towards the whole sample.
    const auto showSpan = [&] {
        setRange(window, span.start, span.end);
        const double start = Samples::wallMs();
        window.refresh();
        const double refreshed = Samples::wallMs();
        window.repaint();
        return std::pair(refreshed - start, window.model().rowCount());
    };
    {
        // The first refresh of the span is timed once, from an empty range, before the repeated
        // samples, and reported as first_ms.
        setRange(window, emptyDay, emptyDay);
        window.refresh();
        const double start = Samples::wallMs();
        showSpan();
        state.counters["first_ms"] = Samples::wallMs() - start;
    }
    Samples samples(state, LedgerIterations);
    Series refreshOnly;
    for (auto _ : state) {
        // Resetting to the empty range and repainting before each sample keeps that work out of
        // the measured time.
        setRange(window, emptyDay, emptyDay);
        window.refresh();
        window.repaint();
        const auto [refreshMs, rows] = samples.measure(showSpan);
        refreshOnly.add(refreshMs);
        if (rows != span.rows) {
            state.SkipWithError("the grid does not hold the span's rows");
            break;
        }
    }
    // After the loop, the grid must have scrolled so its last row lies inside the viewport.
    const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
    if (!grid->viewport()->rect().intersects(grid->visualRect(last)))
        state.SkipWithError("the newest row is not in view");
    if (!quiet(state))
        return;
    state.SetLabel(span.label().toStdString());
    state.counters["rows"] = static_cast<double>(span.rows);
    state.counters["refresh_p50_ms"] = refreshOnly.at(0.5);
    state.counters["refresh_p95_ms"] = refreshOnly.at(0.95);
    samples.report(150.0);
}
// Manual time makes the benchmark report the time set through Samples instead of the loop's own
// wall time.
BENCHMARK(CashLedgerWindow)
    ->ArgName("span")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(LedgerIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr int ReconciliationIterations = 12;

// Counts the progress window's showings and paints, which the measured time must include.
class ProgressWatch : public QObject {
public:
    int shows = 0;
    int paints = 0;

    // Always returns false, so the watched events still reach their widgets.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Paint)
            return false;
        const auto *widget = qobject_cast<QWidget *>(watched);
        // Paints count for any widget inside the progress window; shows count only when the
        // progress window itself is shown.
        if (widget && qobject_cast<Tfmstatsing *>(widget->window())) {
            if (event->type() == QEvent::Paint)
                ++paints;
            else if (widget->isWindow())
                ++shows;
        }
        return false;
    }
};

// open 1: from opening the window until every balance is listed and painted and the progress window has
// gone; open 0: the refresh button on the open window.
void ReconciliationWindow(benchmark::State &state) {
    if (!ReportStage::ready(state))
        return;
    ReportStage &s = ReportStage::instance();
    const bool opening = state.range(0) == 1;
    QWidget mainWindow;
    mainWindow.resize(1024, 768);
    mainWindow.show();

    // Processes events for up to 1000 rounds until the window reports its computation done; it
    // gives up after that and returns false.
    const auto untilDone = [](Tfmstats_wlfx &window) {
        for (int i = 0; i < 1000 && !window.hasComputed(); ++i)
            QCoreApplication::processEvents();
        // Paints the listed rows and frees the closed progress window.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.hasComputed() && !progressShowing();
    };
    // The order the window's sort captions leave, kept across its openings as the main window keeps it.
    PartnerReconciliation::SortOrder order{};
    std::unique_ptr<Tfmstats_wlfx> open;
    // In refresh mode the window is opened and computed once before timing, so only the refresh is
    // measured.
    if (!opening) {
        open = std::make_unique<Tfmstats_wlfx>(s.books(), order, &mainWindow);
        open->show();
        if (!untilDone(*open)) {
            state.SkipWithError("the first computation did not finish");
            return;
        }
    }

    ProgressWatch watch;
    // Installed after that first computation, so its progress window is not counted in shows or
    // paints.
    qApp->installEventFilter(&watch);
    Samples samples(state, ReconciliationIterations);
    std::size_t listed = 0;
    for (auto _ : state) {
        const bool done = samples.measure([&] {
            if (!opening) {
                open->refresh();
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return !progressShowing();
            }
            open = std::make_unique<Tfmstats_wlfx>(s.books(), order, &mainWindow);
            open->show();
            return untilDone(*open);
        });
        listed = open->shownRows().size();
        // Each sample must list exactly one row per partner in the books.
        if (!done || static_cast<qint64>(listed) != s.partners()) {
            state.SkipWithError("the reconciliation did not list every partner");
            break;
        }
        // Destroying the window after each opening sample makes the next sample create a fresh
        // one.
        if (opening)
            open.reset();
    }
    open.reset();
    qApp->removeEventFilter(&watch);
    if (!quiet(state))
        return;
    // Every computation must have shown the progress window at least once.
    if (watch.shows < state.iterations())
        state.SkipWithError("the progress window did not show on every computation");
    state.counters["partners"] = static_cast<double>(listed);
    state.counters["progress_paints"] =
        static_cast<double>(watch.paints) / static_cast<double>(state.iterations());
    samples.report(1000.0);
}
BENCHMARK(ReconciliationWindow)
    ->ArgName("open")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(ReconciliationIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The windows are measured as the program draws them, with its style sheet.
void applySkin() {
    // Tries the bundled resource first, then the file path given at build time; with neither, the
    // windows run without a style sheet.
    QFile skin(QStringLiteral(":/assets/skin.qss"));
    if (!skin.open(QIODevice::ReadOnly)) {
        skin.setFileName(QStringLiteral(LEDGORA_SKIN_FILE));
        if (!skin.open(QIODevice::ReadOnly))
            return;
    }
    qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
}

// The handler that was installed before ours, kept so that other messages still reach it.
QtMessageHandler passOn = nullptr;

// The offscreen platform warns on every window that sizes itself; the warnings would bury the results.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    // Only these warnings are dropped; every other message passes on, or goes to stderr when there
    // was no previous handler.
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (passOn)
        passOn(type, context, text);
    else
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

} // namespace

int main(int argc, char **argv) {
    // Installed before QApplication exists, so warnings raised while it starts are filtered too.
    passOn = qInstallMessageHandler(dropSizeHintWarnings);
    // Must be set before QApplication is constructed, since the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applySkin();
    ScriptedMessenger scripted;
    messenger = &scripted;
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run with status 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Shows a small, fixed-size progress window, with a two-slice pie and a bar, while a long
 * computation runs. The caller uses start, then advance for each step, then finish. advance always
 * updates the bar, but redraws the pie and caption and processes events only when the whole
 * percentage changes. reject keeps the window open until finish sets m_finished, and the window
 * deletes itself when it closes.
 */
#include "Tfmstatsing.h"

#include "common/Look.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Fill of the slice for the share done; the remaining slice is white.
const QColor DoneColour(58, 110, 165);

// Slices start at value 0; showShare gives them their values.
QPieSlice *slice(QPieSeries *series, const QColor &colour) {
    QPieSlice *s = series->append(QString(), 0);
    s->setBrush(colour);
    s->setPen(QPen(QColor(127, 157, 196), 1));
    return s;
}

} // namespace

// With CustomizeWindowHint and only a title hint, the window gets a title bar without a close
// button.
Tfmstatsing::Tfmstatsing(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    look::setUpWindow(this, QStringLiteral("Tfmstatsing"), QStringLiteral("统计中..."),
                      {.deleteOnClose = true});

    auto *series = new QPieSeries;
    // A span from 10 to 370 is a full circle turned by 10 degrees.
    series->setPieStartAngle(10);
    series->setPieEndAngle(370);
    series->setPieSize(0.9);
    m_remaining = slice(series, Qt::white);
    m_done = slice(series, DoneColour);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    auto *pie = new QChartView(chart, this);
    pie->setObjectName(QStringLiteral("chart_pie"));
    pie->setRenderHint(QPainter::Antialiasing);
    pie->setFixedSize(96, 96);
    pie->setStyleSheet(QStringLiteral("background: transparent; border: none;"));

    auto *text = new QLabel(QStringLiteral("统计数据中："), this);
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setTextVisible(false);
    m_gauge->setFixedHeight(18);
    m_caption = look::label(QStringLiteral("lbl_percent"), 1.6, true, QColor(16, 37, 127), this);
    m_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(text);
    right->addWidget(m_gauge);
    right->addWidget(m_caption);
    right->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 18, 10);
    layout->setSpacing(14);
    layout->addWidget(pie);
    layout->addLayout(right, 1);
    setFixedSize(360, 130);

    // Centred on the primary screen's available area; with no screen, the default position stays.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    start();
}

void Tfmstatsing::start() {
    m_finished = false;
    // A 0..1 range avoids the 0..0 range, which a QProgressBar shows as a busy indicator.
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    showShare(0);
}

int Tfmstatsing::percentOf(int done, int total) {
    // A total of zero or less counts as 100 percent. The product is taken in qint64 so that done ×
    // 100 cannot overflow; for example, 7 of 30 gives 700 / 30 = 23.
    return total <= 0 ? 100 : static_cast<int>(qint64(done) * 100 / total);
}

void Tfmstatsing::advance(int done, int total) {
    m_gauge->setRange(0, qMax(1, total));
    // done is clamped into the range, so out-of-range counts pin the bar at an end.
    m_gauge->setValue(qBound(0, done, qMax(1, total)));
    const int share = percentOf(done, total);
    if (share == m_percent)
        return;
    showShare(share);
    // One repaint per percent keeps the window alive without slowing down long lists.
    QCoreApplication::processEvents();
}

void Tfmstatsing::showShare(int percent) {
    m_percent = percent;
    // The two slices always add up to 100.
    m_remaining->setValue(100 - percent);
    m_done->setValue(percent);
    m_caption->setText(QString::number(percent) + QStringLiteral(" %"));
}

void Tfmstatsing::finish() {
    // The flag must be set before close(), because close goes through reject, which does nothing
    // while it is false. After this call the window deletes itself.
    m_finished = true;
    close();
}

// Closing a dialog goes through reject(), so this one place keeps the window up while computing.
void Tfmstatsing::reject() {
    if (m_finished)
        QDialog::reject();
}

} // namespace ledgora

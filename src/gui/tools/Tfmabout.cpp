/*
 * Builds the "关于" dialog: a painted badge beside the product name, the slogan, and the version and
 * build lines, then a line, the total physical memory and a pie of used against available memory,
 * and an OK button that accepts. Every text label goes through textLabel, which forces plain text.
 * The chart is hidden when the memory figures are unknown, and after layout the dialog is fixed to
 * its size hint.
 */
#include "Tfmabout.h"

#include "common/Look.h"
#include "platform/Version.h"

#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

// Built once during static initialisation, from version::Build after two spaces.
const QString Tfmabout::BuildText = QStringLiteral("Build  ") + QString::number(version::Build);

namespace {

// The program's badge: blue tile, three waves of money and a coin.
class Badge : public QWidget {
public:
    // The size is fixed because the paint code uses absolute pixel offsets from the tile's corner,
    // not values scaled to the widget.
    explicit Badge(QWidget *parent) : QWidget(parent) { setFixedSize(72, 72); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 2-pixel inset keeps the 1.5-pixel antialiased border inside the widget.
        const QRectF tile = QRectF(rect()).adjusted(2, 2, -2, -2);
        QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
        fill.setColorAt(0, QColor(72, 140, 232));
        fill.setColorAt(1, QColor(30, 82, 190));
        p.setPen(QPen(QColor(24, 64, 150), 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(tile, 14, 14);
        p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Three strokes 11 pixels apart, the first 30 pixels below the top. Each is an S-curve to
        // x + 46, then a short rise and a flat tail to 10 pixels short of the right edge.
        for (int i = 0; i < 3; ++i) {
            const qreal y = tile.top() + 30 + i * 11;
            QPainterPath wave(QPointF(tile.left() + 12, y));
            wave.cubicTo(tile.left() + 24, y - 7, tile.left() + 34, y + 7, tile.left() + 46, y);
            wave.lineTo(tile.left() + 50, y - 2);
            wave.cubicTo(tile.left() + 52, y - 3, tile.left() + 54, y - 3, tile.right() - 10, y - 1);
            p.drawPath(wave);
        }
        p.setPen(QPen(QColor(200, 140, 20), 1.5));
        p.setBrush(QColor(250, 196, 52));
        // A coin of radius 8, centred 18 pixels from the right and 17 from the top, so it sits
        // above the first wave at 30.
        p.drawEllipse(QPointF(tile.right() - 18, tile.top() + 17), 8, 8);
    }
};

QLabel *textLabel(const QString &name, const QString &text, qreal scale, bool bold, const QColor &colour,
                  QWidget *parent) {
    QLabel *label = look::label(name, scale, bold, colour, parent);
    // PlainText stops QLabel from reading any markup in the text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace

// Gives the raw kilobyte count with no digit grouping, or the fallback text when the figures are
// unknown.
QString Tfmabout::memoryText(const MemoryInfo &memory) {
    return memory.isKnown() ? QString::number(memory.totalKb) + QStringLiteral(" KB")
                            : QStringLiteral("未知");
}

// Layout from top to bottom: the badge beside the names, a line, the memory row, the chart and the
// button row.
Tfmabout::Tfmabout(const MemoryInfo &memory, QWidget *parent) : QDialog(parent, look::FixedDialog) {
    look::setUpWindow(this, QStringLiteral("Tfmabout"), QStringLiteral("关于"));

    const QColor blue(16, 37, 127);
    const QColor grey(96, 110, 130);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(
        textLabel(QStringLiteral("lbl_product"), QStringLiteral("Ledgora"), 2.2, true, blue, this));
    names->addWidget(textLabel(QStringLiteral("lbl_slogan"), QStringLiteral("流水帐 · 小企业现金与往来记帐"),
                               1.0, false, grey, this));
    names->addSpacing(6);
    names->addWidget(textLabel(QStringLiteral("lbl_version"),
                               QStringLiteral("版本 ") + QString::fromLatin1(version::Title), 1.0, false,
                               blue, this));
    names->addWidget(textLabel(QStringLiteral("lbl_build"), BuildText, 1.0, false, blue, this));
    auto *head = new QHBoxLayout;
    head->setSpacing(16);
    head->addWidget(new Badge(this), 0, Qt::AlignTop);
    head->addLayout(names, 1);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: rgb(190, 210, 232);"));

    auto *memoryRow = new QHBoxLayout;
    memoryRow->addWidget(textLabel(QStringLiteral("lbl_memorytitle"), QStringLiteral("物理内存总数："), 1.0,
                                   false, QColor(40, 40, 40), this));
    memoryRow->addWidget(
        textLabel(QStringLiteral("lbl_memory"), memoryText(memory), 1.0, true, QColor(40, 40, 40), this));
    memoryRow->addStretch(1);

    auto *series = new QPieSeries;
    series->setObjectName(QStringLiteral("pie_memory"));
    const qint64 used = memory.usedKb();
    const qint64 free = memory.availableKb;
    // When memory is unknown, total becomes 1.0 so the percentages never divide by zero; the chart
    // is hidden in that case anyway.
    const double total = memory.isKnown() ? static_cast<double>(memory.totalKb) : 1.0;
    // Each slice's legend label shows its share of the total to one decimal. For example, 4194304
    // of 8388608 KB gives "50.0".
    auto percent = [total](qint64 kb) {
        return QString::number(100.0 * static_cast<double>(kb) / total, 'f', 1);
    };
    QPieSlice *usedSlice =
        series->append(QStringLiteral("已用内存 %1%").arg(percent(used)), static_cast<qreal>(used));
    QPieSlice *freeSlice =
        series->append(QStringLiteral("可用内存 %1%").arg(percent(free)), static_cast<qreal>(free));
    usedSlice->setBrush(QColor(60, 120, 210));
    freeSlice->setBrush(QColor(150, 210, 120));
    for (QPieSlice *slice : {usedSlice, freeSlice})
        slice->setBorderColor(Qt::white);
    // Only the used slice is pulled out, by 6% of the radius.
    usedSlice->setExploded(true);
    usedSlice->setExplodeDistanceFactor(0.06);
    series->setPieSize(0.82);

    // The chart takes ownership of the series, and QChartView takes ownership of the chart.
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->setAlignment(Qt::AlignRight);
    QFont legendFont = font();
    chart->legend()->setFont(legendFont);
    chart->legend()->setLabelColor(QColor(40, 40, 40));
    auto *view = new QChartView(chart, this);
    view->setObjectName(QStringLiteral("chart_memory"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedSize(380, 180);
    view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // With unknown memory, only the text row shows the total, and the view is left out of the size
    // hint below.
    view->setVisible(memory.isKnown());

    QPushButton *ok = look::button(QStringLiteral("确定"), QStringLiteral("btn_ok"), this, 80);
    // Being both default and autoDefault lets Enter accept the dialog.
    ok->setAutoDefault(true);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(head);
    layout->addWidget(rule);
    layout->addLayout(memoryRow);
    layout->addWidget(view, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    // Runs after every widget is in the layout, so the fixed size covers all of them and the
    // dialog cannot be resized.
    setFixedSize(sizeHint());
}

} // namespace ledgora

/*
 * The update progress window: a frameless window that paints its own blue title band, a download
 * arrow and a raised frame, with a status label and a progress bar below. setProgress is connected
 * to the download's progress signal. It shows an endless busy bar until the total size is known,
 * and a scaled bar after that.
 */
#include "Tfmupdate.h"

#include "common/Look.h"
#include "common/RaisedFrame.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

namespace ledgora {

namespace {

// Height of the painted title band; the label, the bar and the arrow are placed below it.
constexpr int TitleHeight = 22;

} // namespace

Tfmupdate::Tfmupdate(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    look::setUpWindow(this, QStringLiteral("Tfmupdate"), QStringLiteral("软件升级"));
    setFixedSize(364, 93);

    m_action = look::label(QStringLiteral("lbl_act"), 1.0, false, QColor(16, 37, 127), this);
    m_action->setText(QStringLiteral("正在下载更新程序，请稍侯..."));
    m_action->setGeometry(56, TitleHeight + 10, 296, 20);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("g"));
    // A 0..0 range makes QProgressBar show a busy indicator until a total arrives.
    m_bar->setRange(0, 0);
    m_bar->setFormat(QStringLiteral("%p%"));
    m_bar->setGeometry(56, TitleHeight + 38, 294, 18);
}

void Tfmupdate::setProgress(qint64 received, qint64 total) {
    if (total <= 0) {
        // A total of 0 or below, meaning the size is not known, goes back to the busy indicator.
        m_bar->setRange(0, 0);
        return;
    }
    // The bar counts in kilobytes so that archives past 2 GiB still fit its int range.
    const int scale = total > (qint64(1) << 30) ? 1024 : 1;
    m_bar->setRange(0, static_cast<int>(total / scale));
    // received is capped at total so the bar never goes past its maximum.
    m_bar->setValue(static_cast<int>(qMin(received, total) / scale));
}

void Tfmupdate::paintEvent(QPaintEvent *event) {
    // The base paint comes first so that the band, the arrow and the frame are drawn on top of it.
    QWidget::paintEvent(event);
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, TitleHeight);
    band.setColorAt(0, QColor(72, 124, 194));
    band.setColorAt(0.5, QColor(45, 94, 166));
    band.setColorAt(1, QColor(28, 66, 130));
    painter.fillRect(QRect(0, 0, width(), TitleHeight), band);
    painter.setPen(QColor(232, 243, 253));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(10, 0, width() - 20, TitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     windowTitle());

    // The picture: a downward arrow into a tray, in the title bar's blue.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(45, 94, 166), 2));
    painter.drawLine(28, TitleHeight + 14, 28, TitleHeight + 38);
    painter.drawLine(20, TitleHeight + 30, 28, TitleHeight + 38);
    painter.drawLine(36, TitleHeight + 30, 28, TitleHeight + 38);
    painter.drawLine(16, TitleHeight + 44, 40, TitleHeight + 44);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The frame is drawn last, over the edges of everything else.
    paintRaisedFrame(painter, size());
}

} // namespace ledgora

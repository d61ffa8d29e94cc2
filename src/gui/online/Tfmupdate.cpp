#include "Tfmupdate.h"

#include "common/WindowLook.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

namespace ledgora {

namespace {

constexpr int TitleHeight = 22;

} // namespace

Tfmupdate::Tfmupdate(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Tfmupdate"));
    setWindowTitle(QStringLiteral("软件升级"));
    setFixedSize(364, 93);
    windowlook::prepare(this);

    m_action = windowlook::label(QStringLiteral("lbl_act"), 1.0, false, QColor(16, 37, 127), this);
    m_action->setText(QStringLiteral("正在下载更新程序，请稍侯..."));
    m_action->setGeometry(56, TitleHeight + 10, 296, 20);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("g"));
    m_bar->setRange(0, 0);
    m_bar->setFormat(QStringLiteral("%p%"));
    m_bar->setGeometry(56, TitleHeight + 38, 294, 18);
}

void Tfmupdate::setProgress(qint64 received, qint64 total) {
    if (total <= 0) {
        m_bar->setRange(0, 0);
        return;
    }
    // The bar counts in kilobytes so that archives past 2 GiB still fit its int range.
    const int scale = total > (qint64(1) << 30) ? 1024 : 1;
    m_bar->setRange(0, static_cast<int>(total / scale));
    m_bar->setValue(static_cast<int>(qMin(received, total) / scale));
}

void Tfmupdate::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    const int r = width() - 1;
    const int b = height() - 1;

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

    // The main window's frame: three lines at the top and left, two at the bottom and right.
    painter.setPen(QColor(165, 166, 165));
    painter.drawLine(0, 0, r, 0);
    painter.drawLine(0, 0, 0, b);
    painter.setPen(Qt::white);
    painter.drawLine(1, 1, r - 1, 1);
    painter.drawLine(1, 1, 1, b - 1);
    painter.setPen(QColor(165, 166, 165));
    painter.drawLine(2, 2, r - 2, 2);
    painter.drawLine(2, 2, 2, b - 2);
    painter.setPen(QColor(99, 101, 99));
    painter.drawLine(1, b - 1, r - 1, b - 1);
    painter.drawLine(r - 1, 1, r - 1, b - 1);
    painter.setPen(QColor(66, 69, 66));
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
}

} // namespace ledgora

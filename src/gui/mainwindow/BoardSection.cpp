/*
 * Paints one section of the task pane: a rounded light body, a gradient heading bar HeadingHeight
 * high with a divider line, an outer border and the bold heading text; children are added to
 * body().
 */
#include "BoardSection.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ledgora {

BoardSection::BoardSection(const QString &heading, QWidget *parent) : QWidget(parent), m_heading(heading) {
    m_body = new QVBoxLayout(this);
    // The top margin is the heading bar's height plus 8, so laid-out children start below the
    // painted bar.
    m_body->setContentsMargins(14, HeadingHeight + 8, 10, 10);
    m_body->setSpacing(6);
}

void BoardSection::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts one-pixel lines on pixel centres, so the antialiased border is
    // sharp and stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath whole;
    whole.addRoundedRect(box, 5, 5);
    painter.fillPath(whole, QColor(246, 250, 255));

    QPainterPath head;
    // The head is a rounded rectangle 5 taller than the bar, cut at HeadingHeight, so only its top
    // corners are rounded and its bottom edge is straight.
    head.addRoundedRect(QRectF(box.left(), box.top(), box.width(), HeadingHeight + 5), 5, 5);
    head = head.intersected([&] {
        QPainterPath clip;
        clip.addRect(QRectF(box.left(), box.top(), box.width(), HeadingHeight));
        return clip;
    }());
    QLinearGradient headFill(0, 0, 0, HeadingHeight);
    headFill.setColorAt(0, QColor(255, 255, 255));
    headFill.setColorAt(1, QColor(199, 222, 249));
    painter.fillPath(head, headFill);
    painter.setPen(QColor(170, 200, 238));
    painter.drawLine(QPointF(box.left() + 1, box.top() + HeadingHeight),
                     QPointF(box.right() - 1, box.top() + HeadingHeight));
    painter.setPen(QColor(141, 178, 227));
    painter.drawPath(whole);

    QFont font = this->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(16, 37, 127));
    painter.drawText(QRectF(12, 0, width() - 24, HeadingHeight), Qt::AlignLeft | Qt::AlignVCenter, m_heading);
}

} // namespace ledgora

/*
 * Paints the title bar's caption buttons. At rest only the glyph is drawn; hover, tracked in
 * m_hovered by the enter and leave events, or a press adds a rounded gradient, red for close and
 * blue otherwise, darker while pressed. The glyph chosen by m_kind is drawn around the button's
 * centre, and the maximise glyph turns into two overlapping boxes while setRestoreLook is on.
 */
#include "CaptionButton.h"

#include <QPainter>
#include <QPainterPath>

namespace ledgora {

CaptionButton::CaptionButton(Kind kind, QWidget *parent) : QAbstractButton(parent), m_kind(kind) {
    // Clicking the button does not take focus from the window's content, and its size stays at the
    // 30 by 20 hint.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void CaptionButton::setRestoreLook(bool restore) {
    m_restore = restore;
    // The repaint shows the other glyph at once.
    update();
}

void CaptionButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_hovered || isDown()) {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        if (m_kind == Kind::Close) {
            fill.setColorAt(0, isDown() ? QColor(170, 40, 30) : QColor(240, 130, 110));
            fill.setColorAt(1, isDown() ? QColor(200, 60, 45) : QColor(205, 55, 40));
        } else {
            fill.setColorAt(0, isDown() ? QColor(30, 70, 130) : QColor(120, 170, 230));
            fill.setColorAt(1, isDown() ? QColor(50, 95, 160) : QColor(70, 120, 190));
        }
        QPainterPath path;
        path.addRoundedRect(box, 3, 3);
        painter.fillPath(path, fill);
        painter.setPen(QColor(255, 255, 255, 90));
        painter.drawPath(path);
    }

    painter.setPen(QPen(QColor(240, 246, 253), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    switch (m_kind) {
    case Kind::Minimise:
        painter.drawLine(QPointF(c.x() - 5, c.y() + 4), QPointF(c.x() + 5, c.y() + 4));
        break;
    case Kind::Maximise:
        // Restore look: a 7 by 7 front box low on the left and the top and right edges of a box
        // behind it, 3 up and to the right.
        if (m_restore) {
            painter.drawRect(QRectF(c.x() - 5, c.y() - 2, 7, 7));
            painter.drawPolyline(QPolygonF{QPointF(c.x() - 2, c.y() - 2), QPointF(c.x() - 2, c.y() - 5),
                                           QPointF(c.x() + 5, c.y() - 5), QPointF(c.x() + 5, c.y() + 2),
                                           QPointF(c.x() + 2, c.y() + 2)});
        } else {
            painter.drawRect(QRectF(c.x() - 5, c.y() - 5, 10, 9));
            painter.drawLine(QPointF(c.x() - 5, c.y() - 3.5), QPointF(c.x() + 5, c.y() - 3.5));
        }
        break;
    case Kind::Close:
        painter.drawLine(QPointF(c.x() - 4.5, c.y() - 4.5), QPointF(c.x() + 4.5, c.y() + 4.5));
        painter.drawLine(QPointF(c.x() + 4.5, c.y() - 4.5), QPointF(c.x() - 4.5, c.y() + 4.5));
        break;
    }
}

void CaptionButton::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    // The flag is set after the base handler and followed by update, so the hover fill appears at
    // once.
    m_hovered = true;
    update();
}

void CaptionButton::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace ledgora

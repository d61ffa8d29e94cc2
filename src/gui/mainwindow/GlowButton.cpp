/*
 * Paints a title bar caption as text only at rest; while enabled and under the mouse or pressed it
 * gets an amber gradient with a border, and captionColor picks the text colour from the enabled
 * and hover states.
 */
#include "GlowButton.h"

#include <QPainter>
#include <QPainterPath>

namespace ledgora {

GlowButton::GlowButton(const QString &text, QWidget *parent) : QAbstractButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // WA_Hover makes the widget repaint when the mouse enters or leaves it.
    setAttribute(Qt::WA_Hover);
}

QColor GlowButton::captionColor() const {
    // Disabled wins over hover, so a disabled caption stays grey even under the mouse.
    if (!isEnabled())
        return {150, 172, 200};
    return m_hovered ? QColor(Qt::black) : QColor(232, 243, 253);
}

QSize GlowButton::sizeHint() const {
    // Width is the text's advance plus 9 on each side; the height is fixed at 22.
    return {fontMetrics().horizontalAdvance(text()) + 18, 22};
}

void GlowButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (m_hovered || isDown())) {
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient glow(box.topLeft(), box.bottomLeft());
        if (isDown()) {
            glow.setColorAt(0, QColor(251, 196, 110));
            glow.setColorAt(1, QColor(254, 227, 160));
        } else {
            glow.setColorAt(0, QColor(255, 250, 226));
            // Stops at 0.45 and 0.5 make a sharp step halfway down, splitting the glow into a
            // light top and a stronger bottom.
            glow.setColorAt(0.45, QColor(255, 231, 150));
            glow.setColorAt(0.5, QColor(255, 215, 96));
            glow.setColorAt(1, QColor(255, 234, 150));
        }
        QPainterPath path;
        path.addRoundedRect(box, 3, 3);
        painter.fillPath(path, glow);
        painter.setPen(QColor(219, 178, 82));
        painter.drawPath(path);
    }
    painter.setPen(captionColor());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void GlowButton::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void GlowButton::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace ledgora

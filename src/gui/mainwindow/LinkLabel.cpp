/*
 * A label that acts as a link: it restyles itself by its enabled and hover states and emits
 * clicked when a left press and its release both happen inside it while it is enabled.
 */
#include "LinkLabel.h"

#include <QMouseEvent>

namespace ledgora {

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    updateLook();
}

void LinkLabel::enterEvent(QEnterEvent *event) {
    QLabel::enterEvent(event);
    m_hovered = true;
    updateLook();
}

void LinkLabel::leaveEvent(QEvent *event) {
    QLabel::leaveEvent(event);
    m_hovered = false;
    m_pressed = false;
    updateLook();
}

void LinkLabel::mousePressEvent(QMouseEvent *event) {
    // Only a left press arms the click; accepting keeps the press from going to the parent.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && isEnabled())
        emit clicked();
}

void LinkLabel::changeEvent(QEvent *event) {
    QLabel::changeEvent(event);
    // Enabling or disabling restyles, since the sheet and the cursor both depend on isEnabled.
    if (event->type() == QEvent::EnabledChange)
        updateLook();
}

void LinkLabel::updateLook() {
    // The widget's own sheet wins over the skin's, so the disabled colour is repeated here.
    if (!isEnabled())
        setStyleSheet(QStringLiteral("color: rgb(141, 154, 170); background: transparent;"));
    else if (m_hovered)
        setStyleSheet(
            QStringLiteral("color: rgb(0, 51, 204); text-decoration: underline; background: transparent;"));
    else
        setStyleSheet(QStringLiteral("color: rgb(16, 37, 127); background: transparent;"));
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace ledgora

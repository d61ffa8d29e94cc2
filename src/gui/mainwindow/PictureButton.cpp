/*
 * Draws a button from up to three pixmaps, each keyed by its index in a picture list.
 * setPictureList decodes the bytes for those three indices. shownPicture picks the greyed picture
 * while disabled, and otherwise the hover or normal picture according to m_hovered, which the
 * enter and leave handlers maintain. paintEvent scales the chosen picture to fit, centred, keeping
 * its proportions, and draws nothing when the picture is missing.
 */
#include "PictureButton.h"

#include <QEvent>
#include <QPainter>

namespace ledgora {

PictureButton::PictureButton(int normal, int hover, int greyed, QWidget *parent)
    : QAbstractButton(parent), m_normal(normal), m_hover(hover), m_greyed(greyed) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setPictureList(const QMap<int, QByteArray> &pictures) {
    m_pixmaps.clear();
    for (int index : {m_normal, m_hover, m_greyed}) {
        QPixmap pixmap;
        // An index whose bytes are absent or do not decode gets no entry. value() then returns a
        // null pixmap and the button paints nothing in that state.
        if (pixmap.loadFromData(pictures.value(index)))
            m_pixmaps.insert(index, pixmap);
    }
    update();
}

int PictureButton::shownPicture() const {
    if (!isEnabled())
        return m_greyed;
    return m_hovered ? m_hover : m_normal;
}

void PictureButton::paintEvent(QPaintEvent *) {
    const QPixmap pixmap = m_pixmaps.value(shownPicture());
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled up or down to fit. For example, a 64×32 picture in a 96×96 button
    // becomes 96×48 and is drawn at y 24.
    const QSize size = pixmap.size().scaled(this->size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                       pixmap);
}

void PictureButton::enterEvent(QEnterEvent *event) {
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void PictureButton::leaveEvent(QEvent *event) {
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void PictureButton::changeEvent(QEvent *event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The pointing-hand cursor is kept only while the button is enabled.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

} // namespace ledgora

/*
 * Paints a bevelled frame from one-pixel lines of grey, white and darker greys. Each ring is inset
 * by one pixel from the one before.
 */
#include "RaisedFrame.h"

#include <QColor>
#include <QPainter>
#include <QSize>

namespace ledgora {

void paintRaisedFrame(QPainter &painter, const QSize &size) {
    // r and b are the last pixel column and row. For a size of 100 by 50 they are 99 and 49, so
    // the outermost lines run along the very edge.
    const int r = size.width() - 1;
    const int b = size.height() - 1;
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

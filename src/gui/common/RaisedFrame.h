#pragma once

class QPainter;
class QSize;

namespace ledgora {

// The main window's raised frame around a borderless window of `size`: three lines at the top and
// left, two at the bottom and right.
void paintRaisedFrame(QPainter &painter, const QSize &size);

} // namespace ledgora

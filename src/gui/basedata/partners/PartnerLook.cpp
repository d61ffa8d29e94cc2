/*
 * Draws the partner windows' icons in code with QPainter and builds their buttons, header captions
 * and required-field labels on top of windowlook. Each picture is drawn on a 32-unit grid that is
 * scaled to the requested pixmap size, and icon() packs a 16 px and a 32 px pixmap of the same
 * kind into one QIcon.
 */
#include "PartnerLook.h"

#include "common/WindowLook.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace ledgora::partnerlook {

namespace {

QPixmap folder(int size) {
    QPixmap pixmap(size, size);
    // A transparent fill leaves only the drawn shape visible on any background.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 32-unit coordinates onto the pixmap: at 16 px each unit is half a pixel, at 32 px
    // one pixel.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(176, 128, 30), 1.4));
    p.setBrush(QColor(246, 205, 104));
    QPainterPath back;
    // The back of the folder: its outline steps up from x 12 to 15 to form the tab, and the
    // lighter front flap drawn next covers its lower part.
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(29, 11);
    back.lineTo(29, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(255, 225, 140));
    p.drawRoundedRect(QRectF(3, 14, 26, 13), 1.5, 1.5);
    return pixmap;
}

QPixmap person(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(40, 86, 150), 1.4));
    p.setBrush(QColor(226, 238, 252));
    p.drawRoundedRect(QRectF(3, 5, 26, 22), 3, 3);
    p.setBrush(QColor(92, 146, 214));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(7, 9, 8, 8));
    QPainterPath body;
    // A cubic curve from x 5.5 to 16.5, closed along y 24, gives the shoulders below the head
    // ellipse.
    body.moveTo(5.5, 24);
    body.cubicTo(5.5, 17, 16.5, 17, 16.5, 24);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(QColor(92, 146, 214), 2));
    // Three strokes beside the figure, the last one shorter, stand for lines of text.
    p.drawLine(QPointF(19, 12), QPointF(26, 12));
    p.drawLine(QPointF(19, 17), QPointF(26, 17));
    p.drawLine(QPointF(19, 22), QPointF(24, 22));
    return pixmap;
}

QPixmap upArrow(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(30, 110, 60), 1.4));
    p.setBrush(QColor(110, 190, 120));
    QPainterPath arrow;
    // Arrow outline: tip at (16, 4), head spanning x 4 to 28 at y 16, shaft x 11 to 21 down to y
    // 28.
    arrow.moveTo(16, 4);
    arrow.lineTo(28, 16);
    arrow.lineTo(21, 16);
    arrow.lineTo(21, 28);
    arrow.lineTo(11, 28);
    arrow.lineTo(11, 16);
    arrow.lineTo(4, 16);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return pixmap;
}

} // namespace

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent) {
    QPushButton *b = windowlook::button(text, objectName, parent);
    // The width is the larger of 76 and the text's size hint: a hint of 60 gives 76, a hint of 90
    // keeps 90.
    b->setMinimumWidth(qMax(76, b->sizeHint().width()));
    return b;
}

QLabel *headerCell(const QString &text, QWidget *parent) {
    auto *cell = new QLabel(text, parent);
    cell->setMinimumHeight(24);
    cell->setStyleSheet(QStringLiteral(
        "QLabel { color: rgb(16, 37, 127); font-size: 9pt; padding: 0 5px;"
        " background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgb(250, 252, 255),"
        " stop: 1 rgb(218, 233, 250)); border: 1px solid rgb(182, 206, 232); }"));
    return cell;
}

void markRequired(QLabel *label) {
    QPalette palette = label->palette();
    // Only this label's own palette changes, and only its WindowText role.
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
}

QIcon icon(Icon kind) {
    QIcon result;
    // Each kind gets both sizes, so QIcon can pick the pixmap nearest to a view's icon size (16 in
    // the report list, 32 in the icon view).
    for (int size : {16, 32}) {
        switch (kind) {
        case Icon::Group:
            result.addPixmap(folder(size));
            break;
        case Icon::Partner:
            result.addPixmap(person(size));
            break;
        case Icon::Up:
            result.addPixmap(upArrow(size));
            break;
        }
    }
    return result;
}

} // namespace ledgora::partnerlook

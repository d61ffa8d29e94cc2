/*
 * Draws the program's built-in pictures in code: the login banner, the padlock and the three
 * partner icons. The icons share onGrid, which scales a painter so that shapes given on a 32 by 32
 * grid fill a transparent square of any size. partnerIcon draws each shape at 16 and 32 pixels and
 * puts both into one QIcon. The banner prefers a band cut from the splash resource and only paints
 * its own gradient, wave and name when that resource does not load.
 */
#include "Look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ledgora::look {

namespace {

const QColor Navy(16, 37, 127);

// A square picture of `size` pixels, drawn on a grid of 32 by 32.
template <typename Draw> QPixmap onGrid(int size, Draw draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    p.end();
    return pixmap;
}

QPixmap folder(int size) {
    return onGrid(size, [](QPainter &p) {
        p.setPen(QPen(QColor(176, 128, 30), 1.4));
        p.setBrush(QColor(246, 205, 104));
        QPainterPath back;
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
    });
}

QPixmap person(int size) {
    return onGrid(size, [](QPainter &p) {
        p.setPen(QPen(QColor(40, 86, 150), 1.4));
        p.setBrush(QColor(226, 238, 252));
        p.drawRoundedRect(QRectF(3, 5, 26, 22), 3, 3);
        p.setBrush(QColor(92, 146, 214));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(7, 9, 8, 8));
        QPainterPath body;
        body.moveTo(5.5, 24);
        body.cubicTo(5.5, 17, 16.5, 17, 16.5, 24);
        body.closeSubpath();
        p.drawPath(body);
        p.setPen(QPen(QColor(92, 146, 214), 2));
        p.drawLine(QPointF(19, 12), QPointF(26, 12));
        p.drawLine(QPointF(19, 17), QPointF(26, 17));
        p.drawLine(QPointF(19, 22), QPointF(24, 22));
    });
}

QPixmap upArrow(int size) {
    return onGrid(size, [](QPainter &p) {
        p.setPen(QPen(QColor(30, 110, 60), 1.4));
        p.setBrush(QColor(110, 190, 120));
        QPainterPath arrow;
        arrow.moveTo(16, 4);
        arrow.lineTo(28, 16);
        arrow.lineTo(21, 16);
        arrow.lineTo(21, 28);
        arrow.lineTo(11, 28);
        arrow.lineTo(11, 16);
        arrow.lineTo(4, 16);
        arrow.closeSubpath();
        p.drawPath(arrow);
    });
}

} // namespace

QPixmap banner(int width) {
    // The height keeps the proportions of 448 by 134: a width of 448 gives 134, and a width of 224
    // gives 67, since integer division rounds down.
    const int height = width * 134 / 448;
    const QPixmap splash(QStringLiteral(":/assets/splash.png"));
    if (!splash.isNull()) {
        // The middle band of the splash holds the logo and the name; the rest is sky.
        const QRect band(0, splash.height() * 78 / 300, splash.width(), splash.height() * 134 / 300);
        // The band starts 78/300 of the way down and is 134/300 tall, so a 300-pixel splash gives
        // rows 78 to 211. Stretching ignores the aspect ratio, so the result is exactly width by
        // height whatever the splash's shape.
        return splash.copy(band).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // This is the fallback when the resource is missing or unreadable. The pixmap is not filled
    // first because the gradient covers every pixel.
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(246, 251, 255));
    sky.setColorAt(1, QColor(190, 218, 246));
    painter.fillRect(pixmap.rect(), sky);
    QPainterPath wave;
    // The wave is a half-transparent white band along the bottom, rising from 78% of the height at
    // the left to 74% at the right.
    wave.moveTo(0, height * 0.78);
    wave.cubicTo(width * 0.3, height * 0.6, width * 0.6, height * 0.98, width, height * 0.74);
    wave.lineTo(width, height);
    wave.lineTo(0, height);
    painter.fillPath(wave, QColor(255, 255, 255, 150));
    QFont name = painter.font();
    // The name takes two fifths of the height and is centred in the top three fifths. The
    // subtitle, a seventh of the height, is centred in a band starting at 55%.
    name.setPixelSize(height * 2 / 5);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Navy);
    painter.drawText(QRect(0, 0, width, height * 3 / 5), Qt::AlignCenter, QStringLiteral("Ledgora"));
    QFont sub = painter.font();
    sub.setPixelSize(height / 7);
    sub.setBold(false);
    painter.setFont(sub);
    painter.drawText(QRect(0, height * 11 / 20, width, height / 4), Qt::AlignCenter,
                     QStringLiteral("流水帐"));
    return pixmap;
}

QPixmap padlock(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Every measure is a fraction of size, so the lock scales with the picture. Round caps soften
    // the ends of the shackle.
    QPen shackle(QColor(120, 132, 150), s * 0.11, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(shackle);
    painter.setBrush(Qt::NoBrush);
    const QRectF arc(s * 0.27, s * 0.08, s * 0.46, s * 0.52);
    // Qt angles are in sixteenths of a degree, so 0 to 180*16 draws the upper half of the ellipse.
    // The two lines carry its ends down to 46% of the height, into the body drawn next.
    painter.drawArc(arc, 0, 180 * 16);
    painter.drawLine(QPointF(arc.left(), arc.center().y()), QPointF(arc.left(), s * 0.46));
    painter.drawLine(QPointF(arc.right(), arc.center().y()), QPointF(arc.right(), s * 0.46));
    QLinearGradient body(0, s * 0.42, 0, s * 0.94);
    body.setColorAt(0, QColor(255, 214, 102));
    body.setColorAt(1, QColor(222, 158, 36));
    painter.setPen(QPen(QColor(170, 115, 20), s * 0.03));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(s * 0.16, s * 0.42, s * 0.68, s * 0.5), s * 0.08, s * 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 70, 10));
    // The keyhole is a dot with a slot below it.
    painter.drawEllipse(QPointF(s * 0.5, s * 0.62), s * 0.06, s * 0.06);
    painter.drawRect(QRectF(s * 0.475, s * 0.64, s * 0.05, s * 0.15));
    return pixmap;
}

QIcon partnerIcon(PartnerIcon kind) {
    QIcon result;
    // Both sizes are added for each kind, so one QIcon serves the small tree and the larger list.
    for (int size : {16, 32}) {
        switch (kind) {
        case PartnerIcon::Group:
            result.addPixmap(folder(size));
            break;
        case PartnerIcon::Partner:
            result.addPixmap(person(size));
            break;
        case PartnerIcon::Up:
            result.addPixmap(upArrow(size));
            break;
        }
    }
    return result;
}

} // namespace ledgora::look

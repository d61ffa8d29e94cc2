/*
 * Shared look for the password dialogs. prepare sets the "*" mask rule and the common window look,
 * and two helpers make the password boxes and their labels. banner and padlock paint pixmaps at
 * any size. banner cuts its band from the splash picture, or draws a substitute when that resource
 * does not load.
 */
#include "AuthLook.h"

#include "common/WindowLook.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ledgora::authlook {

namespace {
// The same navy as the splash labels' text; it colours the drawn banner's lettering.
const QColor Navy(16, 37, 127);
} // namespace

void prepare(QDialog *dialog) {
    // The style's own mask character differs per platform; the program shows "*". A box reads it
    // when it is made, so the rule must be on the dialog before its boxes exist.
    dialog->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    windowlook::prepare(dialog);
}

QLineEdit *passwordEdit(const QString &objectName, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setEchoMode(QLineEdit::Password);
    // At least 200 px wide, so a short password column still leaves a usable box.
    edit->setMinimumWidth(200);
    return edit;
}

QLabel *fieldLabel(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    // Right-aligned, so labels stacked in one column line up against their boxes.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPixmap banner(int width) {
    // The band keeps the splash's 448:134 shape with integer division: width 448 gives 134, and
    // width 300 gives 89.
    const int height = width * 134 / 448;
    const QPixmap splash(QStringLiteral(":/assets/splash.png"));
    if (!splash.isNull()) {
        // The middle band of the splash holds the logo and the name; the rest is sky.
        const QRect band(0, splash.height() * 78 / 300, splash.width(), splash.height() * 134 / 300);
        return splash.copy(band).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // The fallback drawing. The gradient fills the whole pixmap, so the uninitialised contents of
    // the new pixmap never show.
    QPixmap pixmap(width, height);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(246, 251, 255));
    sky.setColorAt(1, QColor(190, 218, 246));
    painter.fillRect(pixmap.rect(), sky);
    QPainterPath wave;
    // A translucent white swell along the bottom, from 78% of the height on the left to 74% on the
    // right, curving between 60% and 98%.
    wave.moveTo(0, height * 0.78);
    wave.cubicTo(width * 0.3, height * 0.6, width * 0.6, height * 0.98, width, height * 0.74);
    wave.lineTo(width, height);
    wave.lineTo(0, height);
    painter.fillPath(wave, QColor(255, 255, 255, 150));
    QFont name = painter.font();
    // For height 134 the name is 53 px high, centred in the top 80 rows. The subtitle is 19 px
    // high, in rows 73 to 106.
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
    // Transparent, so only the lock's own shapes cover the dialog behind it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPen shackle(QColor(120, 132, 150), s * 0.11, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(shackle);
    painter.setBrush(Qt::NoBrush);
    const QRectF arc(s * 0.27, s * 0.08, s * 0.46, s * 0.52);
    // Arc angles are in sixteenths of a degree: 0 to 180*16 draws the upper half of the ellipse as
    // the shackle.
    painter.drawArc(arc, 0, 180 * 16);
    painter.drawLine(QPointF(arc.left(), arc.center().y()), QPointF(arc.left(), s * 0.46));
    // The shackle's legs run down to 0.46 of the size, below the body's top edge at 0.42, so they
    // join the body.
    painter.drawLine(QPointF(arc.right(), arc.center().y()), QPointF(arc.right(), s * 0.46));
    QLinearGradient body(0, s * 0.42, 0, s * 0.94);
    body.setColorAt(0, QColor(255, 214, 102));
    body.setColorAt(1, QColor(222, 158, 36));
    painter.setPen(QPen(QColor(170, 115, 20), s * 0.03));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(s * 0.16, s * 0.42, s * 0.68, s * 0.5), s * 0.08, s * 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 70, 10));
    painter.drawEllipse(QPointF(s * 0.5, s * 0.62), s * 0.06, s * 0.06);
    painter.drawRect(QRectF(s * 0.475, s * 0.64, s * 0.05, s * 0.15));
    return pixmap;
}

} // namespace ledgora::authlook

/*
 * Shared widget builders that give windows the program background and create buttons and labels
 * that already carry their object names, so callers only have to place them in layouts.
 */
#include "WindowLook.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace ledgora::windowlook {

void prepare(QWidget *window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Background);
    window->setPalette(palette);
    // A child widget paints its palette's Window colour only when auto-fill is on.
    window->setAutoFillBackground(true);
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent, int minimumWidth) {
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(objectName);
    pushButton->setAutoDefault(false);
    // Zero or a negative width leaves the button's own size hint in charge.
    if (minimumWidth > 0)
        pushButton->setMinimumWidth(minimumWidth);
    return pushButton;
}

QLabel *namedLabel(const QString &objectName, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QLabel *label(const QString &objectName, qreal scale, bool bold, const QColor &colour, QWidget *parent) {
    auto *text = new QLabel(parent);
    text->setObjectName(objectName);
    QFont font = text->font();
    // Scales the inherited point size: a 9-point font with a scale of 1.5 becomes 13.5 points.
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(bold);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
    return text;
}

} // namespace ledgora::windowlook

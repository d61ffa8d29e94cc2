#include "WindowLook.h"

#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace ledgora::windowlook {

void prepare(QWidget *window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Background);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent) {
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(objectName);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace ledgora::windowlook

/*
 * Sets the program's background colour on a window's palette and turns on auto-fill so the widget
 * actually paints it.
 */
#include "StaffLook.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ledgora::stafflook {

void prepare(QWidget *window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(239, 247, 253));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

} // namespace ledgora::stafflook

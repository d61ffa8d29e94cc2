#include "BaseDataLook.h"

#include "common/WindowLook.h"

#include <QPushButton>

namespace ledgora::basedatalook {

// Passes windowlook::ButtonWidth so every base-data button gets the same width.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent) {
    return windowlook::button(text, objectName, parent, windowlook::ButtonWidth);
}

} // namespace ledgora::basedatalook

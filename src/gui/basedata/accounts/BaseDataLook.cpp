#include "BaseDataLook.h"

#include "common/WindowLook.h"

#include <QPushButton>

namespace ledgora::basedatalook {

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent) {
    QPushButton *pushButton = windowlook::button(text, objectName, parent);
    pushButton->setMinimumWidth(84);
    return pushButton;
}

} // namespace ledgora::basedatalook

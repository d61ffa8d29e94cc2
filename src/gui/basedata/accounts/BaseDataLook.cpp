#include "BaseDataLook.h"

#include <QDialog>
#include <QPushButton>

namespace ledgora::basedatalook {

void prepare(QDialog *dialog) {
    QPalette colours = dialog->palette();
    colours.setColor(QPalette::Window, QColor(239, 247, 253));
    dialog->setPalette(colours);
    dialog->setAutoFillBackground(true);
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent) {
    auto *pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(objectName);
    pushButton->setMinimumWidth(84);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace ledgora::basedatalook

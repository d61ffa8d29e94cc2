/*
 * Builds the information window with one default "确定" button that accepts. The shown text starts
 * empty until setText replaces it.
 */
#include "Tfmmsg.h"

#include <QPushButton>

namespace ledgora {

Tfmmsg::Tfmmsg(QWidget *parent) : MessageWindow(QStyle::SP_MessageBoxInformation, QSize(340, 169), parent) {
    setWindowTitle(QStringLiteral("提示"));
    QPushButton *ok = addButton(QStringLiteral("sButton1"));
    ok->setText(QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    showText(QString());
}

void Tfmmsg::setText(const QString &text) {
    showText(text);
}

} // namespace ledgora

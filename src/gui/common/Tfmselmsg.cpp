#include "Tfmselmsg.h"

#include <QPushButton>

namespace ledgora {

Tfmselmsg::Tfmselmsg(QWidget *parent)
    : MessageWindow(QStyle::SP_MessageBoxQuestion, QSize(340, 169), parent) {
    setWindowTitle(QStringLiteral("提示"));
    QPushButton *ok = addButton(QStringLiteral("sButton1"));
    ok->setText(QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton *cancel = addButton(QStringLiteral("sButton2"));
    cancel->setText(QStringLiteral("取消"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showText(QString());
}

void Tfmselmsg::setLines(const QStringList &lines) {
    showText(lines.join(QLatin1Char('\n')));
}

} // namespace ledgora

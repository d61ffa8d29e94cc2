/*
 * Builds the question window with an accepting default button and a rejecting one, labelled "确定"
 * and "取消" until setButtons renames them; setLines joins its lines into the shown text.
 */
#include "Tfmselmsg.h"

#include <QPushButton>

namespace ledgora {

Tfmselmsg::Tfmselmsg(QWidget *parent)
    : MessageWindow(QStyle::SP_MessageBoxQuestion, QSize(340, 169), parent) {
    setWindowTitle(QStringLiteral("提示"));
    accept_ = addButton(QStringLiteral("sButton1"));
    accept_->setDefault(true);
    connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
    reject_ = addButton(QStringLiteral("sButton2"));
    connect(reject_, &QPushButton::clicked, this, &QDialog::reject);
    setButtons(QStringLiteral("确定"), QStringLiteral("取消"));
    showText(QString());
}

void Tfmselmsg::setButtons(const QString &accept, const QString &reject) {
    accept_->setText(accept);
    reject_->setText(reject);
}

void Tfmselmsg::setLines(const QStringList &lines) {
    // A newline joins the lines, so {"a", "b"} shows as two lines and an empty list shows empty
    // text.
    showText(lines.join(QLatin1Char('\n')));
}

} // namespace ledgora

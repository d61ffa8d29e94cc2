/*
 * Builds a small fixed-size dialog with one line edit and two buttons; Enter or 确定 accepts, and 关闭
 * rejects. ask runs a new dialog modally and turns the outcome into an optional, leaving the
 * handling of an empty answer to the caller.
 */
#include "Tfmadv_xjlsz.h"

#include "common/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmadv_xjlsz::Tfmadv_xjlsz(QWidget *parent) : QDialog(parent, look::FixedDialog) {
    look::setUpWindow(this, QStringLiteral("Tfmadv_xjlsz"), QStringLiteral("查找单据"));

    auto *caption = new QLabel(QStringLiteral("单据编号："), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit_zy"));
    m_edit->setMinimumWidth(220);
    caption->setBuddy(m_edit);

    QPushButton *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, 80);
    QPushButton *cancel = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 80);

    auto *field = new QHBoxLayout;
    field->setSpacing(8);
    field->addWidget(caption);
    field->addWidget(m_edit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(24, 22, 24, 14);
    root->setSpacing(20);
    root->addLayout(field);
    root->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);

    // Enter in the edit accepts just like 确定, so typing a number and pressing Enter ends the
    // dialog.
    connect(m_edit, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString Tfmadv_xjlsz::text() const {
    return m_edit->text();
}

void Tfmadv_xjlsz::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Each time the dialog is shown, the edit starts empty and focused, so a reused dialog does
    // not offer the previous number.
    m_edit->clear();
    m_edit->setFocus();
}

// The dialog lives on the stack for this call only. An accepted empty edit returns an empty
// string, not nullopt.
std::optional<QString> Tfmadv_xjlsz::ask(QWidget *parent) {
    Tfmadv_xjlsz dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

} // namespace ledgora

/*
 * A one-field name dialog whose caption and label callers may override for a single use, with
 * empty overrides falling back to the department defaults. ask() builds a temporary dialog,
 * applies caption, label and starting text, and returns the edit's text only when accepted. done()
 * restores the defaults after each accept or reject, so a reused instance starts as the department
 * dialog again. Enter in the edit moves focus to 确定 instead of closing at once.
 */
#include "Tfmbm.h"

#include "common/Look.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {
const QString DefaultCaption = QStringLiteral("部门信息");
const QString DefaultLabel = QStringLiteral("部门名称：");
} // namespace

Tfmbm::Tfmbm(QWidget *parent) : QDialog(parent, look::FixedDialog) {
    look::setUpWindow(this, QStringLiteral("Tfmbm"), DefaultCaption);

    m_label = new QLabel(DefaultLabel, this);
    m_label->setObjectName(QStringLiteral("lbl_bm"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit_bm"));
    m_edit->setMinimumWidth(220);
    m_label->setBuddy(m_edit);

    m_ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, 80);
    QPushButton *cancel = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 80);
    // Auto-default lets Enter press whichever button has focus, which the key handler relies on
    // after moving focus to 确定.
    for (QPushButton *button : {m_ok, cancel})
        button->setAutoDefault(true);

    auto *field = new QHBoxLayout;
    field->setSpacing(8);
    field->addWidget(m_label);
    field->addWidget(m_edit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(24, 22, 24, 14);
    root->setSpacing(20);
    root->addLayout(field);
    root->addLayout(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edit->setFocus();
}

void Tfmbm::setCaption(const QString &caption) {
    // An empty caption means the default, so ask() can pass its empty default arguments straight
    // through.
    setWindowTitle(caption.isEmpty() ? DefaultCaption : caption);
}

void Tfmbm::setLabel(const QString &label) {
    m_label->setText(label.isEmpty() ? DefaultLabel : label);
}

void Tfmbm::setText(const QString &text) {
    m_edit->setText(text);
    // Selecting the text lets the first keystroke replace a prefilled name.
    m_edit->selectAll();
}

QString Tfmbm::text() const {
    return m_edit->text();
}

std::optional<QString> Tfmbm::ask(QWidget *parent, const QString &text, const QString &caption,
                                  const QString &label) {
    Tfmbm dialog(parent);
    dialog.setCaption(caption);
    dialog.setLabel(label);
    dialog.setText(text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

void Tfmbm::done(int result) {
    QDialog::done(result);
    setWindowTitle(DefaultCaption);
    m_label->setText(DefaultLabel);
    m_edit->setFocus();
}

void Tfmbm::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The first Enter in the edit only moves focus; a second Enter then presses the focused 确定.
    if (enter && focusWidget() == m_edit) {
        m_ok->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ledgora

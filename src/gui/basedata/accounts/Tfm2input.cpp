/*
 * A fixed-size dialog with a name line and a memo box. OK accepts only when
 * CategoryService::checkName returns no message for the typed name; otherwise the message is shown
 * and the focus goes back to the name. The caller fills the dialog with setValues and reads name()
 * and memo() after an accepted exec.
 */
#include "Tfm2input.h"

#include "basedata/CategoryService.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfm2input::Tfm2input(QWidget *parent) : QDialog(parent, look::FixedDialog) {
    // The caption is set to 新增 here whether the dialog is used to add or to rename.
    look::setUpWindow(this, QStringLiteral("Tfm2input"), QStringLiteral("新增"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edit_mc"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memo_bz"));
    // Tab moves to the next widget instead of typing a tab into the memo.
    m_memo->setTabChangesFocus(true);
    m_memo->setFixedHeight(96);

    auto *nameLabel = new QLabel(QStringLiteral("名称："), this);
    nameLabel->setBuddy(m_name);
    auto *memoLabel = new QLabel(QStringLiteral("备注："), this);
    memoLabel->setBuddy(m_memo);
    memoLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(memoLabel, 1, 0);
    fields->addWidget(m_memo, 1, 1);
    fields->setColumnMinimumWidth(1, 260);

    auto *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    // Enter in the name line presses OK, which runs the name check.
    ok->setDefault(true);
    auto *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, look::ButtonWidth);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    root->setSpacing(14);
    root->addLayout(fields);
    root->addLayout(buttons);
    // The window takes its layout's size hint and cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &Tfm2input::tryAccept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    m_name->setFocus();
}

void Tfm2input::setValues(const QString &name, const QString &memo) {
    m_name->setText(name);
    m_memo->setPlainText(memo);
}

QString Tfm2input::name() const {
    // Returned as typed and untrimmed; CategoryWindow trims it when it writes the tree item.
    return m_name->text();
}

QString Tfm2input::memo() const {
    return m_memo->toPlainText();
}

void Tfm2input::tryAccept() {
    // An empty message means the name passes.
    if (const QString message = CategoryService::checkName(m_name->text()); !message.isEmpty()) {
        Messenger::instance().message(message);
        m_name->setFocus();
        return;
    }
    accept();
}

} // namespace ledgora

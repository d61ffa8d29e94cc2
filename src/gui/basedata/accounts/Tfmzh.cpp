/*
 * An account picker that loads the accounts tree from the database each time it is shown and
 * closes with OK or a double-click. choice() then reports the selection only for an accepted
 * close, while the amount and memo pass through untouched.
 */
#include "Tfmzh.h"

#include "SubjectTreeWidget.h"
#include "basedata/SubjectTree.h"
#include "common/Guarded.h"
#include "common/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmzh::Tfmzh(Database &db, QWidget *parent) : QDialog(parent, look::SizableDialog), m_db(db) {
    look::setUpWindow(this, QStringLiteral("Tfmzh"), QStringLiteral("现金及银行帐户"));

    auto *label = new QLabel(QStringLiteral("帐户列表："), this);
    m_tree = new SubjectTreeWidget(QStringLiteral("tv_zh"), this);
    label->setBuddy(m_tree);
    auto *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    auto *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, look::ButtonWidth);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->setSpacing(8);
    root->addWidget(label);
    root->addWidget(m_tree, 1);
    root->addLayout(buttons);
    resize(330, 420);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click accepts the dialog just like OK.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

SubjectChoice Tfmzh::choice() const {
    return result() == QDialog::Accepted ? m_tree->selectedChoice() : SubjectChoice();
}

void Tfmzh::showEvent(QShowEvent *event) {
    rebuild();
    QDialog::showEvent(event);
    m_tree->setFocus();
}

void Tfmzh::rebuild() {
    // When guarded reports a failure the tree is emptied, so no stale accounts are shown and
    // choice() can only come back not accepted.
    if (!guarded([this] { m_tree->load(SubjectTree::accounts(m_db)); }))
        m_tree->clear();
}

} // namespace ledgora

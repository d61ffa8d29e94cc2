/*
 * A department list dialog that edits names through DepartmentService and mirrors each successful
 * change in its own list instead of reloading. The list is refilled from the service on every
 * show. Add and rename ask for a name with Tfmbm::ask; a non-empty string from the service is a
 * refusal, shown through Messenger, and leaves the list untouched. The buttons and the context
 * menu call the same three slots, and rename and delete act only on a selected row.
 */
#include "Tfmbmlist.h"

#include "Tfmbm.h"
#include "basedata/staff/DepartmentService.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmbmlist::Tfmbmlist(Database &db, QWidget *parent) : QDialog(parent, look::FixedDialog), m_db(db) {
    look::setUpWindow(this, QStringLiteral("Tfmbmlist"), QStringLiteral("部门编辑"));

    auto *caption = new QLabel(QStringLiteral("部门列表："), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lb_bm"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFixedSize(240, 280);
    caption->setBuddy(m_list);

    QPushButton *add = look::button(QStringLiteral("添加部门"), QStringLiteral("sButton1"), this, 90);
    QPushButton *rename = look::button(QStringLiteral("修改"), QStringLiteral("sButton2"), this, 90);
    QPushButton *remove = look::button(QStringLiteral("删除"), QStringLiteral("sButton3"), this, 90);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton4"), this, 90);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(add);
    buttons->addWidget(rename);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);

    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(m_list);
    body->addLayout(buttons);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 16);
    root->setSpacing(6);
    root->addWidget(caption);
    root->addLayout(body);
    root->setSizeConstraint(QLayout::SetFixedSize);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pm_bm"));
    connect(menu->addAction(QStringLiteral("添加部门")), &QAction::triggered, this,
            &Tfmbmlist::addDepartment);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("修改")), &QAction::triggered, this, &Tfmbmlist::renameDepartment);
    connect(menu->addAction(QStringLiteral("删除")), &QAction::triggered, this, &Tfmbmlist::deleteDepartment);
    // The signal reports a position in viewport coordinates, so it is mapped from the viewport to
    // global coordinates for the popup.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(m_list->viewport()->mapToGlobal(at)); });

    connect(add, &QPushButton::clicked, this, &Tfmbmlist::addDepartment);
    connect(rename, &QPushButton::clicked, this, &Tfmbmlist::renameDepartment);
    connect(remove, &QPushButton::clicked, this, &Tfmbmlist::deleteDepartment);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfmbmlist::showEvent(QShowEvent *event) {
    reload();
    QDialog::showEvent(event);
}

void Tfmbmlist::reload() {
    // Clearing first keeps the refill on each show from duplicating names.
    m_list->clear();
    guarded([this] { m_list->addItems(DepartmentService(m_db).names()); });
}

void Tfmbmlist::addDepartment() {
    const std::optional<QString> name = Tfmbm::ask(this, QString());
    if (!name)
        return;
    QString refusal;
    // A false result from guarded abandons the add; an empty refusal string means the service
    // accepted the name.
    if (!guarded([&] { refusal = DepartmentService(m_db).add(*name); }))
        return;
    if (!refusal.isEmpty()) {
        Messenger::instance().message(refusal);
        return;
    }
    // The trimmed name is appended at the end of the list without re-sorting, then made current.
    m_list->addItem(name->trimmed());
    m_list->setCurrentRow(m_list->count() - 1);
}

void Tfmbmlist::renameDepartment() {
    QListWidgetItem *item = m_list->currentItem();
    // A current item that is not selected does not count, so a deselected row is never renamed.
    if (!item || !item->isSelected())
        return;
    // The old name is kept because the service needs it to find the department being renamed.
    const QString oldName = item->text();
    const std::optional<QString> name = Tfmbm::ask(this, oldName);
    if (!name)
        return;
    QString refusal;
    if (!guarded([&] { refusal = DepartmentService(m_db).rename(oldName, *name); }))
        return;
    if (!refusal.isEmpty()) {
        Messenger::instance().message(refusal);
        return;
    }
    item->setText(name->trimmed());
}

void Tfmbmlist::deleteDepartment() {
    QListWidgetItem *item = m_list->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    // Nothing is deleted unless the user confirms the service's question.
    if (!Messenger::instance().ask({DepartmentService::deleteQuestion(name)}))
        return;
    if (!guarded([&] { DepartmentService(m_db).remove(name); }))
        return;
    // takeItem detaches the row and hands ownership to the caller, hence the delete.
    delete m_list->takeItem(m_list->row(item));
}

} // namespace ledgora

/*
 * Moves the given partners into one group picked from the dialog's own group tree. The tree is
 * built straight from the database with PartnerGroupTree::load rather than from the books' kept
 * tree, and is shown fully expanded with folding turned off. confirm reads the tag of the current
 * item and hands it to PartnerGroups::move; the dialog closes only when that move went through.
 */
#include "Tfmautocon2.h"

#include "PartnerTreeLoader.h"
#include "basedata/partners/PartnerGroups.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ledgora {

Tfmautocon2::Tfmautocon2(Database &db, const QList<qint64> &partnerIds, QWidget *parent)
    : QDialog(parent, look::SizableDialog), m_db(db), m_partnerIds(partnerIds) {
    look::setUpWindow(this, QStringLiteral("Tfmautocon2"), QStringLiteral("客户移动"));

    auto *label = new QLabel(QStringLiteral("请选择一个客户分类："), this);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tv_select_wldw"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With folding turned off here and expandAll after filling, every group stays visible.
    m_tree->setItemsExpandable(false);
    m_tree->setRootIsDecorated(false);
    m_tree->setIndentation(18);
    label->setBuddy(m_tree);

    auto *ok = look::fittedButton(QStringLiteral("确定"), QStringLiteral("sButton1"), this);
    auto *cancel = look::fittedButton(QStringLiteral("关闭"), QStringLiteral("sButton2"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 14);
    root->setSpacing(8);
    root->addWidget(label);
    root->addWidget(m_tree, 1);
    root->addSpacing(4);
    root->addLayout(buttons);
    resize(320, 400);

    connect(ok, &QPushButton::clicked, this, &Tfmautocon2::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    guarded([&] {
        // An exception while loading leaves the tree empty, so confirm can only report that no
        // group is chosen.
        PartnerTreeLoader::fill(m_tree, PartnerGroupTree::load(db));
        m_tree->expandAll();
    });
}

void Tfmautocon2::confirm() {
    const QTreeWidgetItem *target = m_tree->currentItem();
    // The current item can stay set while unselected (after a Ctrl+click, for instance), so both
    // conditions are needed.
    if (!target || !target->isSelected()) {
        Messenger::instance().message(QStringLiteral("请选择一个客户类别"));
        return;
    }
    const qint64 groupTag = target->data(0, PartnerTreeLoader::TagRole).toLongLong();
    PartnerOutcome moved;
    // A failing guarded call or an outcome that shown rejects keeps the dialog open for another
    // choice.
    if (!guarded([&] { moved = PartnerGroups(m_db).move(m_partnerIds, groupTag); }) || !shown(moved))
        return;
    accept();
}

} // namespace ledgora

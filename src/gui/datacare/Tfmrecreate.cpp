/*
 * Builds the rebuild window: a warning, three boxes that choose which data survives, and a start
 * button. Rebuilding passes the ticked boxes as the keep choice, together with an asker tied to
 * this window, to the rebuild service. Success shows the done message and accepts; a failure
 * leaves the window open for another choice.
 */
#include "Tfmrecreate.h"

#include "auth/AuthDialogs.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "datacare/SystemRebuild.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Creates an unticked check box with its object name, so no data is kept unless the user ticks its
// box.
QCheckBox *keepBox(const QString &objectName, const QString &text, QWidget *parent) {
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

Tfmrecreate::Tfmrecreate(Books &books, QWidget *parent) : QDialog(parent, look::FixedDialog), m_books(books) {
    look::setUpWindow(this, QStringLiteral("Tfmrecreate"), QStringLiteral("系统重建"));

    auto *warning = new QLabel(QStringLiteral("所有的帐本数据都将会被清除，用户可以根据以下选项保留部分"
                                              "数据。建议在系统重建前先进行一次数据备份。"),
                               this);
    warning->setWordWrap(true);

    auto *options = new QGroupBox(QStringLiteral("(打勾表示需要保存该项数据)"), this);
    m_partners = keepBox(QStringLiteral("cb_khzl"), QStringLiteral("客户资料"), options);
    m_staff = keepBox(QStringLiteral("cb_nbzyxx"), QStringLiteral("内部职员信息"), options);
    m_categories = keepBox(QStringLiteral("cb_kjkm"), QStringLiteral("自定义收支科目"), options);
    auto *boxes = new QVBoxLayout(options);
    for (QCheckBox *box : {m_partners, m_staff, m_categories})
        boxes->addWidget(box);
    // The product, stock and fixed-asset data have no boxes to keep them: they are always cleared.
    for (const auto &[name, text] : {std::pair{"cb_spdq", "用户添加的商品大全产品"},
                                     std::pair{"cb_kcsp", "库存商品"}, std::pair{"cb_gdzc", "固定资产"}})
        keepBox(QString::fromLatin1(name), QString::fromUtf8(text), options)->hide();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 14);
    root->setSpacing(10);
    root->addWidget(look::warningCaption(this));
    root->addWidget(warning);
    root->addWidget(options);
    QPushButton *start = look::addCommandRow(root, this, QStringLiteral("开始重建"),
                                             QStringLiteral("sButton1"), QStringLiteral("sButton2"));
    setFixedWidth(420);

    connect(start, &QPushButton::clicked, this, &Tfmrecreate::rebuild);
}

void Tfmrecreate::rebuild() {
    // The Keep fields follow the box order partners, staff, categories: ticking only "客户资料" gives
    // {true, false, false}.
    const SystemRebuild::Keep keep{m_partners->isChecked(), m_staff->isChecked(), m_categories->isChecked()};
    // A failed outcome returns here without the done message, and the window stays open.
    if (!shown(SystemRebuild::rebuild(m_books, keep, askInWindow(m_books, this))))
        return;
    Messenger::instance().message(SystemRebuild::DoneMessage);
    accept();
}

} // namespace ledgora

#include "Tfmimportlog.h"

#include "common/WindowLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmimportlog::Tfmimportlog(const QStringList &messages, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Tfmimportlog"));
    setWindowTitle(QStringLiteral("跳过的记录"));
    windowlook::prepare(this);

    auto *caption = new QLabel(QStringLiteral("以下%1条记录没有导入：").arg(messages.size()), this);
    caption->setObjectName(QStringLiteral("lbl_count"));
    auto *list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lv_skipped"));
    list->addItems(messages);
    list->setMinimumSize(460, 260);
    QPushButton *ok =
        windowlook::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, windowlook::ButtonWidth);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 12);
    root->setSpacing(8);
    root->addWidget(caption);
    root->addWidget(list, 1);
    root->addLayout(buttons);
}

} // namespace ledgora

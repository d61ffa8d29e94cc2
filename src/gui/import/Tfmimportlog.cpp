/*
 * Builds the import result window: a bold count line, then a captioned list of skipped rows and
 * one of rows to check, each left out when empty, and an OK button that accepts.
 */
#include "Tfmimportlog.h"

#include "common/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

// Fills the count into the sentence, so 12 gives "共导入12条记录。".
QString Tfmimportlog::countText(int imported) {
    return QStringLiteral("共导入%1条记录。").arg(imported);
}

Tfmimportlog::Tfmimportlog(int imported, const QStringList &skipped, const QStringList &warnings,
                           QWidget *parent)
    : QDialog(parent, look::SizableDialog) {
    look::setUpWindow(this, QStringLiteral("Tfmimportlog"), QStringLiteral("导入结果"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 12);
    root->setSpacing(8);
    auto *count = new QLabel(countText(imported), this);
    count->setObjectName(QStringLiteral("lbl_count"));
    QFont heading = count->font();
    heading.setBold(true);
    count->setFont(heading);
    count->setMinimumWidth(300);
    root->addWidget(count);
    // A list with its caption, left out when it has nothing to say.
    const auto addList = [this, root](const QString &caption, const char *captionName, const char *listName,
                                      const QStringList &messages) {
        if (messages.isEmpty())
            return;
        auto *label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(captionName));
        auto *list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(listName));
        // Long messages wrap at the window's edge; thousands of them lay out while the list shows.
        list->setWordWrap(true);
        list->setResizeMode(QListView::Adjust);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setLayoutMode(QListView::Batched);
        list->addItems(messages);
        // Each list is at least 560 by 180, and stretch 1 gives the lists the extra height when
        // the window is enlarged.
        list->setMinimumSize(560, 180);
        root->addWidget(label);
        root->addWidget(list, 1);
    };
    // Each caption carries its own list's size, so 3 skipped rows put 3 into the first caption.
    addList(QStringLiteral("以下%1条记录没有导入：").arg(skipped.size()), "lbl_skipped", "lv_skipped",
            skipped);
    addList(QStringLiteral("以下%1条记录已导入，但需要核对：").arg(warnings.size()), "lbl_warnings",
            "lv_warnings", warnings);

    QPushButton *ok =
        look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    // OK is the default button, so Enter closes the window accepted.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    root->addLayout(buttons);
}

} // namespace ledgora

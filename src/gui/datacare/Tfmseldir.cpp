/*
 * Builds a folder picker over the file system: a tree of folders and drives that shows only names,
 * with "确定" as the default button beside "取消". It opens on the home folder. After the caller's
 * exec, folder() returns the tree's current folder, or an empty string when nothing is current.
 */
#include "Tfmseldir.h"

#include "common/Look.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ledgora {

Tfmseldir::Tfmseldir(QWidget *parent)
    : QDialog(parent, look::SizableDialog), m_model(new QFileSystemModel(this)), m_tree(new QTreeView(this)) {
    look::setUpWindow(this, QStringLiteral("Tfmseldir"), QStringLiteral("浏览文件夹"));

    // Only folders and drives are listed, without the . and .. entries, so a file can never be
    // picked.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setObjectName(QStringLiteral("stv_dir"));
    m_tree->setModel(m_model);
    // Column 0 holds the name; hiding the rest drops size, type and date.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setMinimumSize(300, 320);

    QPushButton *ok =
        look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    QPushButton *cancel =
        look::button(QStringLiteral("取消"), QStringLiteral("sButton2"), this, look::ButtonWidth);
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->addWidget(new QLabel(QStringLiteral("选择目录："), this));
    root->addWidget(m_tree, 1);
    root->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFolder(QDir::homePath());
}

QString Tfmseldir::folder() const {
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? m_model->filePath(current) : QString();
}

void Tfmseldir::setFolder(const QString &path) {
    const QModelIndex index = m_model->index(path);
    m_tree->setCurrentIndex(index);
    // A path the model does not know gives an invalid index and leaves nothing current, so
    // folder() then returns an empty string.
    m_tree->scrollTo(index);
}

} // namespace ledgora

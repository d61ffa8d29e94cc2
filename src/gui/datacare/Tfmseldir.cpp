#include "Tfmseldir.h"

#include "common/WindowLook.h"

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
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(new QFileSystemModel(this)), m_tree(new QTreeView(this)) {
    setObjectName(QStringLiteral("Tfmseldir"));
    setWindowTitle(QStringLiteral("浏览文件夹"));
    windowlook::prepare(this);

    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setObjectName(QStringLiteral("stv_dir"));
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_tree->setMinimumSize(300, 320);

    QPushButton *ok =
        windowlook::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, windowlook::ButtonWidth);
    QPushButton *cancel =
        windowlook::button(QStringLiteral("取消"), QStringLiteral("sButton2"), this, windowlook::ButtonWidth);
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
    m_tree->scrollTo(index);
}

} // namespace ledgora

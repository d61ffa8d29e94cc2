#pragma once

#include <QDialog>

class QFileSystemModel;
class QTreeView;

namespace ledgora {

// The folder picker of the backup windows: the file system's folders as a tree.
class Tfmseldir : public QDialog {
    Q_OBJECT
public:
    explicit Tfmseldir(QWidget *parent = nullptr);

    // The folder selected in the tree; empty when none is.
    QString folder() const;
    void setFolder(const QString &path);

private:
    QFileSystemModel *m_model;
    QTreeView *m_tree;
};

} // namespace ledgora

#pragma once

#include <QDialog>
#include <QList>

class QTreeWidget;

namespace ledgora {

class Database;

// "客户移动": moves the chosen partners into the group picked in its own, always open, group tree.
class Tfmautocon2 : public QDialog {
    Q_OBJECT
public:
    Tfmautocon2(Database &db, const QList<qint64> &partnerIds, QWidget *parent = nullptr);

private:
    void confirm();

    Database &m_db;
    QList<qint64> m_partnerIds;
    QTreeWidget *m_tree = nullptr;
};

} // namespace ledgora

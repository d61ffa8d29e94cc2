#pragma once

#include <QDialog>

class QListWidget;

namespace ledgora {

class Database;

// The department list: add, rename and delete the departments that staff records name.
class Tfmbmlist : public QDialog {
    Q_OBJECT
public:
    explicit Tfmbmlist(Database &db, QWidget *parent = nullptr);

    void reload();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addDepartment();
    void renameDepartment();
    void deleteDepartment();

    Database &m_db;
    QListWidget *m_list = nullptr;
};

} // namespace ledgora

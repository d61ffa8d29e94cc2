#pragma once

#include <QDialog>
#include <QHash>

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace ledgora {

class Books;
class Database;
struct StaffMember;

// The staff window: lists the staff members, adds, changes and deletes them, and ticks their rights.
class Tfmnbzy : public QDialog {
    Q_OBJECT
public:
    explicit Tfmnbzy(Books &books, QWidget *parent = nullptr);

    // The logged-in user's own rights or record changed while the window was open.
    bool ownRightsChanged() const { return m_ownRightsChanged; }

    void addMember();
    void changeMember();
    void deleteMember();
    void editDepartments();

private:
    void loadStaff(const QString &selectNumber = QString());
    QTreeWidgetItem *appendRow(const StaffMember &member);
    static void fillRow(QTreeWidgetItem *item, const StaffMember &member);
    QString selectedNumber() const;
    void showRights();
    void tickRight(QCheckBox *box, const QString &right, bool granted);
    void showError(const QString &text);

    Books &m_books;
    Database &m_db;
    QTreeWidget *m_list = nullptr;
    QHash<QString, QCheckBox *> m_rightBoxes;
    bool m_ownRightsChanged = false;
};

} // namespace ledgora

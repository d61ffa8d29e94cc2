#pragma once

#include "basedata/staff/StaffMember.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ledgora {

class Books;
class Database;

// The staff dialog: adds a staff member, or changes one given with editMember(); "确定" stores the
// values and closes, a refusal keeps the dialog open.
class Tfmmember : public QDialog {
    Q_OBJECT
public:
    explicit Tfmmember(Books &books, QWidget *parent = nullptr);

    // Switches to changing the given member.
    void editMember(const StaffMember &member);
    // The values as stored after "确定" (trimmed), or as typed before.
    StaffMember member() const;
    bool isAdding() const { return m_previousNumber.isEmpty(); }
    // The logged-in user's own record was changed.
    bool affectsCurrentUser() const { return m_affectsCurrentUser; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void confirm();
    void drawNumber();

    Books &m_books;
    Database &m_db;
    QString m_defaultPassword;
    QString m_previousNumber;
    bool m_affectsCurrentUser = false;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_phone = nullptr;
    QComboBox *m_department = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_bankAccount = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};

} // namespace ledgora

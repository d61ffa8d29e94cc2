#pragma once

#include <QDialog>

class QLineEdit;

namespace ledgora {

class Books;
class Database;

// Asks the current user for his own password before a dangerous operation; accepts only on a match.
// Failures are counted over the whole run: the third closes the window as cancelled, and after
// that every failure only shows its message.
class Tfmpwver : public QDialog {
    Q_OBJECT
public:
    explicit Tfmpwver(Books &books, QWidget *parent = nullptr);

    static int failureCount();

private:
    void tryConfirm();

    Database &m_db;
    QString m_user;
    QLineEdit *m_password = nullptr;
};

} // namespace ledgora

#pragma once

#include <QDialog>

class QLineEdit;

namespace ledgora {

class Books;
class Database;

// Changes the current user's password: old password, new password and its confirmation.
class Tfmchangepw : public QDialog {
    Q_OBJECT
public:
    explicit Tfmchangepw(Books &books, QWidget *parent = nullptr);

private:
    void tryChange();

    Database &m_db;
    QString m_user;
    QLineEdit *m_old = nullptr;
    QLineEdit *m_new = nullptr;
    QLineEdit *m_confirm = nullptr;
};

} // namespace ledgora

#pragma once

#include <QDialog>

class QLineEdit;

namespace ledgora {

class Books;
class Database;

// The lock screen. It stays until the locked user types his own password, or the user ends the
// program with "退出程序"; Esc and the window's close request are refused.
class Tfmlock : public QDialog {
    Q_OBJECT
public:
    explicit Tfmlock(Books &books, QWidget *parent = nullptr);

    bool unlocked() const { return m_unlocked; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void tryUnlock();
    void quitProgram();

    Database &m_db;
    QString m_user;
    QLineEdit *m_password = nullptr;
    bool m_unlocked = false;
};

} // namespace ledgora

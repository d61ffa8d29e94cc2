#pragma once

#include "auth/FailureCounter.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;

namespace ledgora {

class Database;

// The login window. It reads the users over a connection of its own, which it closes on a pass;
// a pass makes the user the current one and accepts, everything else rejects.
class Tfmlogin : public QDialog {
    Q_OBJECT
public:
    // Opens data/data.dat of the program folder `home`. Throws DbError.
    explicit Tfmlogin(const QString &home, QWidget *parent = nullptr);
    ~Tfmlogin() override;

    int failures() const { return m_failures.count(); }

private:
    void tryLogin();

    std::unique_ptr<Database> m_db;
    FailureCounter m_failures;
    QComboBox *m_user = nullptr;
    QLineEdit *m_password = nullptr;
};

} // namespace ledgora

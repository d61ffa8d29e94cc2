#pragma once

#include "auth/FailureCounter.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;

namespace ledgora {

class Books;

// The login window. A pass makes the user the current one of the books and accepts, everything
// else rejects.
class Tfmlogin : public QDialog {
    Q_OBJECT
public:
    // Reads the user numbers of the open books. Throws DbError.
    explicit Tfmlogin(Books &books, QWidget *parent = nullptr);
    ~Tfmlogin() override;

    int failures() const { return m_failures.count(); }

private:
    void tryLogin();

    Books &m_books;
    FailureCounter m_failures;
    QComboBox *m_user = nullptr;
    QLineEdit *m_password = nullptr;
};

} // namespace ledgora

#pragma once

#include <QDialog>

class QProgressBar;

namespace ledgora {

class Books;

// Shown at every close of the program: back up now, close without a backup, or stay. Accepted means
// the program may close.
class Tfmbackup : public QDialog {
    Q_OBJECT
public:
    explicit Tfmbackup(Books &books, QWidget *parent = nullptr);

private:
    void backUpNow();

    Books &m_books;
    QProgressBar *m_gauge;
};

} // namespace ledgora

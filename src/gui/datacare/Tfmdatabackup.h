#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

namespace ledgora {

class Books;

// The manual backup: shows its gauge and runs the backup 100 ms after it is shown.
class Tfmdatabackup : public QDialog {
    Q_OBJECT
public:
    explicit Tfmdatabackup(Books &books, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void runBackup();

    Books &m_books;
    QProgressBar *m_gauge;
    QTimer *m_timer;
};

} // namespace ledgora

#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ledgora {

class Books;
class DateBox;

// "年结算": archives and empties the year's ledgers, then compacts the books.
class Tfmnj : public QDialog {
    Q_OBJECT
public:
    explicit Tfmnj(Books &books, QWidget *parent = nullptr);

private:
    void start();
    void showStep(int step);

    Books &m_books;
    QComboBox *m_name;
    DateBox *m_date;
    QList<QLabel *> m_steps;
    QWidget *m_strip;
    QProgressBar *m_gauge = nullptr;
    QPushButton *m_start;
    QPushButton *m_close;
};

} // namespace ledgora

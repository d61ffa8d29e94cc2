#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ledgora {

class Books;
class CalendarPage;
class DateBox;

// "月结算": closes the open period under a name, up to the chosen date.
class Tfmyuejie : public QDialog {
    Q_OBJECT
public:
    explicit Tfmyuejie(Books &books, QWidget *parent = nullptr);

private:
    // Names the period after the settlement date's month, unless the user named it otherwise.
    void proposeName(const QDate &date);
    void dateEntered();
    void start();

    Books &m_books;
    QDate m_periodStart;
    QString m_proposedName;
    DateBox *m_date;
    QComboBox *m_name;
    CalendarPage *m_page;
    QLabel *m_begin;
    QWidget *m_strip;
    QProgressBar *m_gauge = nullptr;
    QPushButton *m_start;
    QPushButton *m_close;
};

} // namespace ledgora

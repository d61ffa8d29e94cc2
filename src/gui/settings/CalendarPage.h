#pragma once

#include <QDate>
#include <QWidget>

class QLabel;

namespace ledgora {

// A tear-off calendar page: the year on a red band, the month as "一月" .. "十二月" and the day.
class CalendarPage : public QWidget {
    Q_OBJECT
public:
    explicit CalendarPage(QWidget *parent = nullptr);

    void setDate(const QDate &date);
    QDate date() const { return m_date; }

    static QString monthName(int month);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QDate m_date;
    QLabel *m_year;
    QLabel *m_month;
    QLabel *m_day;
    QLabel *m_weekday;
};

} // namespace ledgora

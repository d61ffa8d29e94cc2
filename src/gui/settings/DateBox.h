#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace ledgora {

// A date typed as text ("yyyy-M-d"), with a drop-down calendar to pick it. The text may hold
// anything while typing; the owner decides what an invalid date means.
class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(const QString &editName, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    void setDate(const QDate &date);
    void showCalendar();

signals:
    // Emitted whenever the text holds a valid date, and when a date is picked.
    void dateChanged(const QDate &date);

private:
    QLineEdit *m_edit;
    QToolButton *m_drop;
    QCalendarWidget *m_calendar;
};

} // namespace ledgora

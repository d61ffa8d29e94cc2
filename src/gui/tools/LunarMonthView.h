#pragma once

#include <QDate>
#include <QHash>
#include <QWidget>
#include <array>

namespace ledgora {

// A month as a grid of days, Monday first, each day with its Gregorian number and, below it, its
// solar term, festival, lunar month (on the first day of one) or lunar day.
class LunarMonthView : public QWidget {
    Q_OBJECT
public:
    static constexpr int FirstYear = 1901;
    static constexpr int LastYear = 2100;

    explicit LunarMonthView(QWidget *parent = nullptr);

    int year() const { return m_year; }
    int month() const { return m_month; }
    QDate selectedDate() const { return m_selected; }
    // Shows the date's month when needed.
    void setSelectedDate(const QDate &date);
    void setMonth(int year, int month);
    enum class LabelKind { LunarDay, Festival, SolarTerm };
    struct Label {
        QString text;
        LabelKind kind = LabelKind::LunarDay;
    };
    // The text under the day number: a solar term before a festival before the lunar day, which is
    // the month's name on its first day.
    Label lunarLabel(const QDate &date) const;
    // The first day shown in the grid (a Monday, on or before the 1st).
    QDate firstShownDay() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selectedDateChanged(const QDate &date);
    void monthChanged(int year, int month);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QRect cellRect(int row, int column) const;
    QDate dateAt(const QPoint &pos) const;
    const std::array<QDate, 24> &termDates(int year) const;
    static QDate clamp(const QDate &date);

    int m_year;
    int m_month;
    QDate m_selected;
    mutable QHash<int, std::array<QDate, 24>> m_termCache;
};

} // namespace ledgora

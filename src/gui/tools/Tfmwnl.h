#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QStackedWidget;

namespace ledgora {

class LunarMonthView;

// "万年历": the Gregorian month with the Chinese calendar, solar terms and festivals. A top-level
// window of its own that stays usable while another window of the program is modal.
class Tfmwnl : public QWidget {
    Q_OBJECT
public:
    explicit Tfmwnl(const QString &archivePassword, QWidget *parent = nullptr);

    LunarMonthView *monthView() const { return m_view; }
    bool showsCalendar() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildCalendarPage();
    QWidget *buildDetails(QWidget *parent);
    void openArchive();
    void syncNavigation(int year, int month);
    void showDetails(const QDate &date);

    QStackedWidget *m_stack = nullptr;
    LunarMonthView *m_view = nullptr;
    QComboBox *m_yearBox = nullptr;
    QComboBox *m_monthBox = nullptr;
    QLabel *m_yearSummary = nullptr;
    QLabel *m_bigDay = nullptr;
    QLabel *m_dateLine = nullptr;
    QLabel *m_lunarLine = nullptr;
    QLabel *m_yearLine = nullptr;
    QLabel *m_dayLine = nullptr;
    QLabel *m_eventLine = nullptr;
    QLabel *m_terms = nullptr;
    QString m_archivePassword;
    bool m_shownOnce = false;
};

} // namespace ledgora

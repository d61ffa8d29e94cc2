#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ledgora {

class CalendarPage;
class DateBox;

// "日期设置": the working date at start-up. It closes only with a valid date, which then becomes
// the program's date (the system clock is left alone).
class Tfmsetdate : public QDialog {
    Q_OBJECT
public:
    Tfmsetdate(bool internetTried, QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CalendarPage *m_page;
    DateBox *m_date;
    QPushButton *m_ok;
};

} // namespace ledgora

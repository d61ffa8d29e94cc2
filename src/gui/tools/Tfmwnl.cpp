/*
 * A top-level calendar window whose stacked widget holds a blank white page at index 0 and the
 * calendar page at index 1. On first show, CalendarArchive::check runs against the archive path
 * and the given password. An empty result switches to the calendar, and any other result stays on
 * the blank page and is passed to Messenger. On the calendar page, the navigation buttons, the
 * year and month boxes and the Today button drive LunarMonthView. monthChanged syncs the boxes and
 * lists the month's two solar terms, and selectedDateChanged refills the detail panel. When a
 * modal window blocks this one, the window makes itself that window's transient child.
 */
#include "Tfmwnl.h"

#include "LunarMonthView.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "platform/AppClock.h"
#include "platform/AppPaths.h"
#include "tools/CalendarArchive.h"
#include "tools/LunarCalendar.h"
#include "tools/SolarTerms.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace ledgora {

namespace {

// An auto-raised tool button, 30 by 26 pixels, with a bold font 3 points larger, sized for the
// single arrow glyphs.
QToolButton *navButton(const QString &name, const QString &text, const QString &tip, QWidget *parent) {
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFixedSize(30, 26);
    QFont f = button->font();
    f.setPointSizeF(f.pointSizeF() + 3);
    f.setBold(true);
    button->setFont(f);
    return button;
}

QLabel *detailLabel(const QString &name, qreal scale, bool bold, const QColor &colour, QWidget *parent) {
    QLabel *label = look::label(name, scale, bold, colour, parent);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// Expects 1 (Monday) to 7 (Sunday), as QDate::dayOfWeek gives for valid dates.
QString weekdayName(int dayOfWeek) {
    static const char *const names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    return QString::fromUtf8(names[dayOfWeek - 1]);
}

} // namespace

// The blank page is added first, so it is current until openArchive runs and nothing of the
// calendar shows before the check. buildCalendarPage has already filled the page for the starting
// date.
Tfmwnl::Tfmwnl(const QString &archivePassword, QWidget *parent)
    : QWidget(parent, Qt::Window), m_archivePassword(archivePassword) {
    look::setUpWindow(this, QStringLiteral("Tfmwnl"), QStringLiteral("万年历"), {.deleteOnClose = true});
    // The program ends when its main window closes, whether or not the calendar is still open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *blank = new QWidget;
    blank->setObjectName(QStringLiteral("page_blank"));
    blank->setAutoFillBackground(true);
    QPalette white = blank->palette();
    white.setColor(QPalette::Window, Qt::white);
    blank->setPalette(white);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(blank);
    m_stack->addWidget(buildCalendarPage());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Resizing to the size hint after layout opens the window at its natural size while leaving it
    // resizable.
    resize(sizeHint());
}

QWidget *Tfmwnl::buildCalendarPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page_calendar"));
    m_view = new LunarMonthView(page);

    auto *prevYear =
        navButton(QStringLiteral("btn_prevyear"), QStringLiteral("«"), QStringLiteral("上一年"), page);
    auto *prevMonth =
        navButton(QStringLiteral("btn_prevmonth"), QStringLiteral("‹"), QStringLiteral("上个月"), page);
    auto *nextMonth =
        navButton(QStringLiteral("btn_nextmonth"), QStringLiteral("›"), QStringLiteral("下个月"), page);
    auto *nextYear =
        navButton(QStringLiteral("btn_nextyear"), QStringLiteral("»"), QStringLiteral("下一年"), page);
    m_yearBox = new QComboBox(page);
    m_yearBox->setObjectName(QStringLiteral("cb_year"));
    // Each item carries its year as data, so findData in syncNavigation maps a year back to its
    // row. The range matches the view's clamp span.
    for (int y = LunarMonthView::FirstYear; y <= LunarMonthView::LastYear; ++y)
        m_yearBox->addItem(QStringLiteral("%1年").arg(y), y);
    m_yearBox->setMaxVisibleItems(15);
    m_monthBox = new QComboBox(page);
    m_monthBox->setObjectName(QStringLiteral("cb_month"));
    // Month m sits at index m - 1, which syncNavigation relies on.
    for (int m = 1; m <= 12; ++m)
        m_monthBox->addItem(QStringLiteral("%1月").arg(m), m);
    m_monthBox->setMaxVisibleItems(12);
    auto *today = new QPushButton(QStringLiteral("今天"), page);
    today->setObjectName(QStringLiteral("btn_today"));
    m_yearSummary = new QLabel(page);
    m_yearSummary->setObjectName(QStringLiteral("lbl_lunaryear"));
    QPalette summary = m_yearSummary->palette();
    summary.setColor(QPalette::WindowText, QColor(16, 37, 127));
    m_yearSummary->setPalette(summary);

    auto *nav = new QHBoxLayout;
    nav->setSpacing(4);
    nav->addWidget(prevYear);
    nav->addWidget(prevMonth);
    nav->addWidget(m_yearBox);
    nav->addWidget(m_monthBox);
    nav->addWidget(nextMonth);
    nav->addWidget(nextYear);
    nav->addSpacing(12);
    nav->addWidget(m_yearSummary);
    nav->addStretch(1);
    nav->addWidget(today);

    auto *body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(m_view, 1);
    body->addWidget(buildDetails(page));

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(8);
    layout->addLayout(nav);
    layout->addLayout(body, 1);

    // These buttons move the selection by a year or a month, and the view follows it to the new
    // month. QDate shortens the day when needed, so 29 February 2024 plus one year gives 28
    // February 2025.
    connect(prevYear, &QToolButton::clicked, this,
            [this] { m_view->setSelectedDate(m_view->selectedDate().addYears(-1)); });
    connect(nextYear, &QToolButton::clicked, this,
            [this] { m_view->setSelectedDate(m_view->selectedDate().addYears(1)); });
    connect(prevMonth, &QToolButton::clicked, this,
            [this] { m_view->setSelectedDate(m_view->selectedDate().addMonths(-1)); });
    connect(nextMonth, &QToolButton::clicked, this,
            [this] { m_view->setSelectedDate(m_view->selectedDate().addMonths(1)); });
    connect(today, &QPushButton::clicked, this, [this] { m_view->setSelectedDate(AppClock::today()); });
    // activated fires only for user choices, not for setCurrentIndex, so syncNavigation updating
    // the boxes never loops back into setMonth.
    connect(m_yearBox, &QComboBox::activated, this,
            [this] { m_view->setMonth(m_yearBox->currentData().toInt(), m_view->month()); });
    connect(m_monthBox, &QComboBox::activated, this,
            [this] { m_view->setMonth(m_view->year(), m_monthBox->currentData().toInt()); });
    // The view's constructor emitted nothing, so the two direct calls below fill the navigation
    // and the panel for the starting date.
    connect(m_view, &LunarMonthView::monthChanged, this, &Tfmwnl::syncNavigation);
    connect(m_view, &LunarMonthView::selectedDateChanged, this, &Tfmwnl::showDetails);
    syncNavigation(m_view->year(), m_view->month());
    showDetails(m_view->selectedDate());
    return page;
}

// A fixed 190-pixel white panel. Its labels are left empty here and filled by showDetails and
// syncNavigation.
QWidget *Tfmwnl::buildDetails(QWidget *parent) {
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("pnl_detail"));
    panel->setFixedWidth(190);
    panel->setStyleSheet(
        QStringLiteral("QFrame#pnl_detail { background: white; border: 1px solid rgb(214, 226, 240); }"));
    const QColor ink(40, 40, 40);
    const QColor blue(16, 37, 127);
    m_dateLine = detailLabel(QStringLiteral("lbl_date"), 1.0, false, blue, panel);
    m_bigDay = detailLabel(QStringLiteral("lbl_bigday"), 4.0, true, QColor(206, 46, 46), panel);
    m_lunarLine = detailLabel(QStringLiteral("lbl_lunar"), 1.35, true, ink, panel);
    m_yearLine = detailLabel(QStringLiteral("lbl_ganzhi"), 1.0, false, ink, panel);
    m_dayLine = detailLabel(QStringLiteral("lbl_ganzhiday"), 1.0, false, QColor(96, 110, 130), panel);
    m_eventLine = detailLabel(QStringLiteral("lbl_event"), 1.1, true, QColor(0, 128, 72), panel);
    // RichText is needed because showDetails writes coloured span markup into this label.
    m_eventLine->setTextFormat(Qt::RichText);
    m_terms = detailLabel(QStringLiteral("lbl_terms"), 0.95, false, QColor(96, 110, 130), panel);
    m_terms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: rgb(214, 226, 240);"));
    auto *termsTitle = detailLabel(QStringLiteral("lbl_termstitle"), 1.0, true, blue, panel);
    termsTitle->setText(QStringLiteral("本月节气"));
    termsTitle->setAlignment(Qt::AlignLeft);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(4);
    layout->addWidget(m_dateLine);
    layout->addWidget(m_bigDay);
    layout->addWidget(m_lunarLine);
    layout->addWidget(m_yearLine);
    layout->addWidget(m_dayLine);
    layout->addWidget(m_eventLine);
    layout->addStretch(1);
    layout->addWidget(rule);
    layout->addWidget(termsTitle);
    layout->addWidget(m_terms);
    return panel;
}

// Month m lists term indices 2(m - 1) and 2m - 1; for example, March gives 4 and 5. Each line has
// the term's name, its month and day, and its time as HH:mm from SolarTerms::moment.
void Tfmwnl::syncNavigation(int year, int month) {
    m_yearBox->setCurrentIndex(m_yearBox->findData(year));
    m_monthBox->setCurrentIndex(month - 1);
    QStringList lines;
    for (int index = (month - 1) * 2; index < month * 2; ++index) {
        const QDateTime moment = SolarTerms::moment(year, index);
        lines << QStringLiteral("%1　%2月%3日 %4")
                     .arg(SolarTerms::name(index))
                     .arg(moment.date().month())
                     .arg(moment.date().day())
                     .arg(moment.toString(QStringLiteral("HH:mm")));
    }
    m_terms->setText(lines.join(QLatin1Char('\n')));
}

// Every line comes from one lunar conversion of the date. The year text is reused for the toolbar
// summary. The events are joined by two non-breaking spaces, and the line is left empty when there
// is neither a term nor a festival.
void Tfmwnl::showDetails(const QDate &date) {
    const LunarDay lunar = LunarCalendar::fromDate(date);
    m_dateLine->setText(QStringLiteral("%1年%2月%3日 %4")
                            .arg(date.year())
                            .arg(date.month())
                            .arg(date.day())
                            .arg(weekdayName(date.dayOfWeek())));
    m_bigDay->setText(QString::number(date.day()));
    m_lunarLine->setText(LunarCalendar::monthName(lunar.month, lunar.leapMonth) +
                         LunarCalendar::dayName(lunar.day));
    const QString yearText =
        QStringLiteral("%1年【%2年】")
            .arg(LunarCalendar::yearName(lunar.cycleYear), LunarCalendar::zodiac(lunar.cycleYear));
    m_yearLine->setText(yearText);
    m_yearSummary->setText(QStringLiteral("农历") + yearText);
    m_dayLine->setText(LunarCalendar::dayStemBranch(date) + QStringLiteral("日"));
    // Solar terms in green and festivals in red, as in the grid.
    QStringList events;
    const QString term = SolarTerms::termOn(date);
    if (!term.isEmpty())
        events << QStringLiteral("<span style=\"color:#008048\">%1</span>").arg(term);
    const QString festival = LunarCalendar::festival(date);
    if (!festival.isEmpty())
        events << QStringLiteral("<span style=\"color:#c82424\">%1</span>").arg(festival);
    m_eventLine->setText(events.join(QStringLiteral("&nbsp;&nbsp;")));
}

// Index 1 is the calendar page; openArchive switches to it only after a successful check.
bool Tfmwnl::showsCalendar() const {
    return m_stack->currentIndex() == 1;
}

// Only Escape with no modifiers closes the window; other keys and combinations go to the base
// handler.
void Tfmwnl::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// The archive is checked only on the first show, so showing the window again after it was hidden
// does not check again.
void Tfmwnl::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    openArchive();
}

// An empty problem string means the check passed; the calendar then takes focus so its keys work
// at once.
void Tfmwnl::openArchive() {
    const QString problem = CalendarArchive::check(AppPaths::calendarArchive(), m_archivePassword);
    m_stack->setCurrentIndex(problem.isEmpty() ? 1 : 0);
    if (problem.isEmpty()) {
        m_view->setFocus();
        return;
    }
    // Shown once the window is up, so that the message sits over a visible calendar window.
    QTimer::singleShot(0, this, [problem] { Messenger::instance().message(problem); });
}

bool Tfmwnl::event(QEvent *event) {
    if (event->type() == QEvent::WindowBlocked) {
        // A modal window blocks every window that it is not an ancestor of; becoming the
        // modal window's transient child keeps the calendar usable beside it.
        QWindow *modal = QGuiApplication::modalWindow();
        // Both handles must exist, and the modal window must not be this window itself. The event
        // still goes on to QWidget::event for normal handling.
        if (modal && windowHandle() && modal != windowHandle())
            windowHandle()->setTransientParent(modal);
    }
    return QWidget::event(event);
}

} // namespace ledgora

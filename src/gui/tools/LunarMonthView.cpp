/*
 * Draws one Gregorian month as a six-by-seven grid that starts on a Monday, under a weekday header
 * strip, with each cell showing the day number and a lunar label. Clicks, arrow keys, page keys
 * and the wheel are all turned into calls to setSelectedDate. That method and setMonth clamp into
 * the supported year span, move the shown month when needed, emit monthChanged and
 * selectedDateChanged only for real changes, and repaint. Painting and hit-testing both take their
 * geometry from cellRect alone, so a click always maps to the cell drawn under it. Solar-term
 * dates are cached per year, so painting 42 cells does not recompute them.
 */
#include "LunarMonthView.h"

#include "platform/AppClock.h"
#include "tools/LunarCalendar.h"
#include "tools/SolarTerms.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace ledgora {

namespace {

// Six rows of seven fit every month: a 31-day month whose 1st is a Sunday needs 6 + 31 = 37 cells,
// which is under 42.
constexpr int rows = 6;
constexpr int columns = 7;
// Height in pixels of the weekday strip; cellRect pushes every row down by it.
constexpr int headerHeight = 28;

const QColor gridLine(214, 226, 240);
const QColor headerBack(222, 236, 251);
const QColor headerText(16, 37, 127);
const QColor weekendText(200, 36, 36);
const QColor termText(0, 128, 72);
const QColor festivalText(200, 36, 36);
const QColor lunarText(110, 118, 130);
const QColor todayBack(255, 240, 194);
const QColor todayEdge(219, 178, 82);
const QColor selectedEdge(51, 122, 204);

} // namespace

// Opens on today's month with today selected, clamped into FirstYear..LastYear. StrongFocus lets
// the arrow and page keys reach keyPressEvent.
LunarMonthView::LunarMonthView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("grid_month"));
    setFocusPolicy(Qt::StrongFocus);
    const QDate today = clamp(AppClock::today());
    m_year = today.year();
    m_month = today.month();
    m_selected = today;
}

// Cells of 66 by 56 pixels; the +1 is the pixel for the closing grid line. For example, 7 * 66 + 1
// = 463 wide and 28 + 6 * 56 + 1 = 365 high.
QSize LunarMonthView::sizeHint() const {
    return {columns * 66 + 1, headerHeight + rows * 56 + 1};
}
QSize LunarMonthView::minimumSizeHint() const {
    return {columns * 52 + 1, headerHeight + rows * 46 + 1};
}

// Pins a date into 1901-01-01..2100-12-31; dates inside that span pass through unchanged.
QDate LunarMonthView::clamp(const QDate &date) {
    const QDate first(FirstYear, 1, 1);
    const QDate last(LastYear, 12, 31);
    return date < first ? first : (date > last ? last : date);
}

// Clamping the 1st means a month past the end lands on December 2100, because 2101-01-01 clamps to
// 2100-12-31.
void LunarMonthView::setMonth(int year, int month) {
    const QDate first = clamp(QDate(year, month, 1));
    // An unchanged month returns with no signals and no repaint, so picking the current month
    // again leaves the selection alone.
    if (first.year() == m_year && first.month() == m_month)
        return;
    m_year = first.year();
    m_month = first.month();
    // The selection keeps its day of the month where the new month has it.
    const int day = qMin(m_selected.day(), first.daysInMonth());
    // For example, 31 January moved to February 2023 gives qMin(31, 28) = 28 February.
    m_selected = QDate(m_year, m_month, day);
    update();
    // Order is monthChanged, then selectedDateChanged; here the selection always changes, because
    // its month did.
    emit monthChanged(m_year, m_month);
    emit selectedDateChanged(m_selected);
}

// Invalid dates are ignored. After clamping, stepping past 2100-12-31 stays on it. Each signal
// fires only when its value changes, but the widget always repaints.
void LunarMonthView::setSelectedDate(const QDate &date) {
    if (!date.isValid())
        return;
    const QDate d = clamp(date);
    if (d.year() != m_year || d.month() != m_month) {
        m_year = d.year();
        m_month = d.month();
        emit monthChanged(m_year, m_month);
    }
    if (d != m_selected) {
        m_selected = d;
        emit selectedDateChanged(m_selected);
    }
    update();
}

// dayOfWeek runs from 1 for Monday to 7 for Sunday, so stepping back dayOfWeek - 1 days reaches
// the Monday on or before the 1st. For example, a Thursday 1st (4) goes back 3 days.
QDate LunarMonthView::firstShownDay() const {
    const QDate first(m_year, m_month, 1);
    return first.addDays(1 - first.dayOfWeek());
}

// A year's 24 dates are computed on the first request and then kept in the mutable cache for the
// widget's lifetime.
const std::array<QDate, 24> &LunarMonthView::termDates(int year) const {
    auto it = m_termCache.find(year);
    if (it == m_termCache.end())
        it = m_termCache.insert(year, SolarTerms::datesOfYear(year));
    return it.value();
}

// The lookup order settles days that have several labels: a solar term beats a festival, and a
// festival beats the lunar day. Terms come from the date's own year, so overflow cells from an
// adjacent year use that year's table.
LunarMonthView::Label LunarMonthView::lunarLabel(const QDate &date) const {
    const auto &terms = termDates(date.year());
    for (int i = 0; i < SolarTerms::Count; ++i) {
        if (terms[static_cast<std::size_t>(i)] == date)
            return {SolarTerms::name(i), LabelKind::SolarTerm};
    }
    const QString festival = LunarCalendar::festival(date);
    if (!festival.isEmpty())
        return {festival, LabelKind::Festival};
    const LunarDay lunar = LunarCalendar::fromDate(date);
    // On lunar day 1 the cell shows the month's name, leap flag included, in place of the day's
    // name.
    const QString text = lunar.day == 1 ? LunarCalendar::monthName(lunar.month, lunar.leapMonth)
                                        : LunarCalendar::dayName(lunar.day);
    return {text, LabelKind::LunarDay};
}

// All cells share one integer width and height. The -1 keeps the last pixel for the closing lines,
// and the division remainder is left blank at the right and bottom. For example, a width of 463
// gives w = 462 / 7 = 66.
QRect LunarMonthView::cellRect(int row, int column) const {
    const int w = (width() - 1) / columns;
    const int h = (height() - 1 - headerHeight) / rows;
    return {column * w, headerHeight + row * h, w, h};
}

// Searches the 42 cells through cellRect. Points in the header or in the leftover margin return an
// invalid QDate.
QDate LunarMonthView::dateAt(const QPoint &pos) const {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (cellRect(row, column).contains(pos))
                return firstShownDay().addDays(row * columns + column);
        }
    }
    return QDate();
}

// Paint order: the white fill, the header, then for each cell the today highlight, the two texts
// and the selection frame, and the grid lines last, so that no fill covers them.
void LunarMonthView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The width is taken from the cells rather than from the widget, so the fills and lines stop
    // where the cells end.
    const int gridWidth = cellRect(0, 0).width() * columns;
    const int gridBottom = cellRect(rows - 1, 0).bottom() + 1;
    painter.fillRect(QRect(0, 0, gridWidth, gridBottom), Qt::white);

    static const char *const weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    QFont headerFont = font();
    headerFont.setPointSizeF(font().pointSizeF() + 0.5);
    headerFont.setBold(true);
    painter.setFont(headerFont);
    painter.fillRect(QRect(0, 0, gridWidth, headerHeight), headerBack);
    for (int column = 0; column < columns; ++column) {
        const QRect r(cellRect(0, column).left(), 0, cellRect(0, column).width(), headerHeight);
        // Because the grid starts on Monday, columns 5 and 6 are Saturday and Sunday.
        painter.setPen(column >= 5 ? weekendText : headerText);
        painter.drawText(r, Qt::AlignCenter, QString::fromUtf8(weekdays[column]));
    }

    QFont dayFont = font();
    dayFont.setPointSizeF(font().pointSizeF() * 1.7);
    dayFont.setBold(true);
    QFont lunarFont = font();
    lunarFont.setPointSizeF(font().pointSizeF() * 0.95);
    // Today is compared unclamped and is highlighted wherever it appears, including in overflow
    // cells.
    const QDate today = AppClock::today();
    const QDate first = firstShownDay();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QDate date = first.addDays(row * columns + column);
            const QRect cell = cellRect(row, column);
            // Cells from the neighbouring months are told apart by their month alone and drawn at
            // 35% opacity.
            const bool inMonth = date.month() == m_month;
            if (date == today) {
                painter.setPen(todayEdge);
                painter.setBrush(todayBack);
                painter.drawRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5));
            }
            const Label label = lunarLabel(date);
            const qreal fade = inMonth ? 1.0 : 0.35;
            auto faded = [fade](QColor c) {
                c.setAlphaF(fade);
                return c;
            };

            // The upper 11/20 of the cell holds the bottom-aligned day number, and the rest holds
            // the top-aligned label. For example, a 56-pixel cell gives an upper height of 56 * 11
            // / 20 = 30.
            const QRect upper(cell.left(), cell.top() + 3, cell.width(), cell.height() * 11 / 20);
            const QRect lower(cell.left(), upper.bottom(), cell.width(), cell.bottom() - upper.bottom() - 2);
            painter.setFont(dayFont);
            painter.setPen(faded(column >= 5 ? weekendText : QColor(30, 30, 30)));
            painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QString::number(date.day()));
            painter.setFont(lunarFont);
            painter.setPen(faded(label.kind == LabelKind::SolarTerm  ? termText
                                 : label.kind == LabelKind::Festival ? festivalText
                                                                     : lunarText));
            painter.drawText(lower, Qt::AlignHCenter | Qt::AlignTop, label.text);

            // The selection frame has no brush and sits 2 pixels inside the cell, inset further
            // than today's 1.5-pixel box, so both can show on the same cell.
            if (date == m_selected) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(selectedEdge, 2));
                painter.drawRect(QRectF(cell).adjusted(2, 2, -2, -2));
            }
        }
    }

    painter.setPen(gridLine);
    for (int row = 0; row <= rows; ++row) {
        const int y = row == rows ? gridBottom : cellRect(row, 0).top();
        painter.drawLine(0, y, gridWidth, y);
    }
    for (int column = 0; column <= columns; ++column) {
        const int x = column == columns ? gridWidth : cellRect(0, column).left();
        painter.drawLine(x, 0, x, gridBottom);
    }
}

// Clicks that miss every cell get an invalid date and are ignored. Clicking an overflow day
// switches the view to that day's month.
void LunarMonthView::mousePressEvent(QMouseEvent *event) {
    const QDate date = dateAt(event->position().toPoint());
    if (date.isValid())
        setSelectedDate(date);
}

// Arrows step by a day or a week, and the page keys step by a month. addMonths shortens the day
// when needed, so 31 March with PageUp gives the last day of February. All steps go through
// setSelectedDate, so month switches and the year bounds are handled there.
void LunarMonthView::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Left:
        setSelectedDate(m_selected.addDays(-1));
        break;
    case Qt::Key_Right:
        setSelectedDate(m_selected.addDays(1));
        break;
    case Qt::Key_Up:
        setSelectedDate(m_selected.addDays(-7));
        break;
    case Qt::Key_Down:
        setSelectedDate(m_selected.addDays(7));
        break;
    case Qt::Key_PageUp:
        setSelectedDate(m_selected.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        setSelectedDate(m_selected.addMonths(1));
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void LunarMonthView::wheelEvent(QWheelEvent *event) {
    // angleDelta is in eighths of a degree, with 120 per notch; integer division turns smaller
    // deltas into 0, which does nothing. Each notch turned up moves back one month. The event is
    // always accepted, so it never scrolls the parent.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        setSelectedDate(m_selected.addMonths(-steps));
    event->accept();
}

} // namespace ledgora

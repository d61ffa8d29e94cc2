/*
 * Combines a line edit and a drop button with a popup QCalendarWidget, parsing and formatting the
 * text through WorkingDate. dateChanged fires when typed text parses, when a day is picked and
 * whenever setDate is called, so one listener sees every valid date whatever its source. The
 * calendar is a child widget shown as a popup just below the edit.
 */
#include "DateBox.h"

#include "settings/WorkingDate.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace ledgora {

DateBox::DateBox(const QString &editName, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_drop(new QToolButton(this)),
      m_calendar(new QCalendarWidget(this)) {
    m_edit->setObjectName(editName);
    m_edit->setMaxLength(20);
    m_drop->setObjectName(editName + QStringLiteral("_drop"));
    m_drop->setArrowType(Qt::DownArrow);
    m_drop->setFocusPolicy(Qt::NoFocus);
    m_drop->setToolTip(QStringLiteral("选择日期"));

    // As a Qt::Popup the calendar becomes its own top-level window that closes on a click outside
    // it, even though this widget is its parent.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(true);
    m_calendar->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_drop);
    setFocusProxy(m_edit);

    connect(m_drop, &QToolButton::clicked, this, &DateBox::showCalendar);
    // Partial or invalid text emits nothing, so a listener keeps the last valid date it received.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QDate date = WorkingDate::parse(text);
        if (date.isValid())
            emit dateChanged(date);
    });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &date) {
        m_calendar->hide();
        setDate(date);
        m_edit->setFocus();
    });
    // activated (Enter or a double-click) is forwarded to clicked, so picking by keyboard takes
    // the same hide, set and refocus path.
    connect(m_calendar, &QCalendarWidget::activated, m_calendar, &QCalendarWidget::clicked);
}

QString DateBox::text() const {
    return m_edit->text();
}

void DateBox::setDate(const QDate &date) {
    m_edit->setText(WorkingDate::format(date));
    // The signal is emitted here as well as through textChanged, so it fires even when the text
    // already held this date and setText sends nothing.
    emit dateChanged(date);
}

void DateBox::showCalendar() {
    const QDate current = WorkingDate::parse(m_edit->text());
    if (current.isValid())
        m_calendar->setSelectedDate(current);
    m_calendar->adjustSize();
    // The popup is top-level, so it is placed in global coordinates at the edit's lower-left
    // corner.
    m_calendar->move(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
    m_calendar->show();
    m_calendar->setFocus();
}

} // namespace ledgora

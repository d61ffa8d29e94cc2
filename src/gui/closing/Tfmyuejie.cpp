/*
 * Runs the month-end close of the open period. The constructor reads the period's start from the
 * books' state and defaults the settlement date to today; each date change moves the calendar page
 * and may propose a month name. start sends the date and name to MonthEnd::close with a progress
 * callback that locks the window and drives the gauge, then shows the outcome and closes the
 * window only on success.
 */
#include "Tfmyuejie.h"

#include "auth/AuthDialogs.h"
#include "books/Books.h"
#include "closing/MonthEnd.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/Repaint.h"
#include "platform/AppClock.h"
#include "settings/CalendarPage.h"
#include "settings/DateBox.h"
#include "settings/WorkingDate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmyuejie::Tfmyuejie(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_books(books),
      m_date(new DateBox(QStringLiteral("edit_date"), this)), m_name(new QComboBox(this)),
      m_page(new CalendarPage(this)), m_begin(new QLabel(this)),
      m_start(look::button(QStringLiteral("开始月结算"), QStringLiteral("sButton1"), this, 96)),
      m_close(look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 84)) {
    look::setUpWindow(this, QStringLiteral("Tfmyuejie"), QStringLiteral("月结算"), {.deleteOnClose = true});

    m_name->setObjectName(QStringLiteral("cb_month"));
    m_name->setEditable(true);
    // The list offers the month names, and the field stays editable so any other name can be
    // typed.
    m_name->addItems(MonthEnd::MonthNames);
    // Empty until the settlement date proposes its month.
    m_name->setCurrentIndex(-1);
    m_begin->setObjectName(QStringLiteral("lbl_begindate"));
    m_date->setFixedWidth(150);
    m_name->setFixedWidth(150);

    auto *work = look::workList({QStringLiteral("·保存当月损益表."), QStringLiteral("·保存当月资产总计表."),
                                 QStringLiteral("·自动调整查询和统计的默认时间范围."),
                                 QStringLiteral("  (用户可以自行放宽时间范围,以查询以往的数据记录)"),
                                 QStringLiteral("·月结后的单据将不允许进行红字反冲.")},
                                this);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    fields->addWidget(new QLabel(QStringLiteral("本月开始："), this), 0, 0);
    fields->addWidget(m_begin, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("结算日期："), this), 1, 0);
    fields->addWidget(m_date, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("月份名称："), this), 2, 0);
    fields->addWidget(m_name, 2, 1);
    fields->setColumnStretch(2, 1);

    auto *right = new QVBoxLayout;
    right->addLayout(work);
    right->addSpacing(12);
    right->addLayout(fields);
    right->addStretch(1);
    auto *top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(m_page, 0, Qt::AlignTop);
    top->addLayout(right, 1);

    m_strip = look::progressStrip(this, &m_gauge);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 16, 16, 14);
    root->setSpacing(12);
    root->addLayout(top);
    root->addWidget(m_strip);
    root->addLayout(buttons);

    connect(m_start, &QPushButton::clicked, this, &Tfmyuejie::start);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_date->edit(), &QLineEdit::returnPressed, this, &Tfmyuejie::dateEntered);
    connect(m_date, &DateBox::dateChanged, m_page, &CalendarPage::setDate);
    connect(m_date, &DateBox::dateChanged, this, &Tfmyuejie::proposeName);

    const QDate today = AppClock::today();
    // The period start is read once here and is what dateEntered judges later dates against.
    m_periodStart = books.state().periodStart(today);
    m_begin->setText(m_periodStart.toString(QStringLiteral("yyyy年MM月dd日")));
    m_date->setDate(today);
    m_page->setDate(today);
    setMinimumWidth(520);
}

void Tfmyuejie::proposeName(const QDate &date) {
    // A name the user typed or chose stays; the one proposed last follows the date.
    const QString current = m_name->currentText().trimmed();
    // With no name, or the one proposed last, a date in March picks index 2, the third month name;
    // once the user types or picks another name, later dates leave it alone.
    if (!current.isEmpty() && current != m_proposedName)
        return;
    m_name->setCurrentIndex(date.month() - 1);
    m_proposedName = m_name->currentText();
}

void Tfmyuejie::dateEntered() {
    // Enter checks the typed date against the period start; a refusal is shown and the calendar
    // stays where it was.
    const QDate date = WorkingDate::parse(m_date->text());
    if (const QString refusal = MonthEnd::dateRefusal(date, m_periodStart); !refusal.isEmpty())
        Messenger::instance().message(refusal);
    else
        m_page->setDate(date);
}

void Tfmyuejie::start() {
    const MonthEnd::Request request{WorkingDate::parse(m_date->text()), m_name->currentText()};
    const Outcome outcome =
        MonthEnd(m_books.db())
            .close(request, AppClock::today(), askInWindow(m_books, this), [this](int done, int total) {
                // The first progress call shows the strip and locks the window, so a close refused
                // before any work never shows it.
                if (!m_strip->isVisible()) {
                    m_strip->show();
                    setEnabled(false);
                }
                // The maximum is reset on each call from the reported total, so done 3 of total 12
                // shows 25%.
                m_gauge->setMaximum(total);
                m_gauge->setValue(done);
                repaintBetweenSteps();
            });
    setEnabled(true);
    // A failure hides the strip and keeps the window open with its inputs for another attempt.
    if (!shown(outcome)) {
        m_strip->hide();
        return;
    }
    // Success fills the gauge and shows the done message before the strip is hidden and the window
    // closes.
    m_gauge->setValue(m_gauge->maximum());
    Messenger::instance().message(MonthEnd::DoneText);
    m_strip->hide();
    accept();
}

} // namespace ledgora

/*
 * Runs the year-end close from a window that lists its steps, takes the year's name and end date,
 * and follows the work as it goes. start hands the request to YearEnd::close with a progress
 * callback; each reported step highlights the matching line of the work list and moves the gauge.
 * When the close returns, the window is re-enabled and the strip hidden before the result is
 * shown.
 */
#include "Tfmnj.h"

#include "auth/AuthDialogs.h"
#include "books/Books.h"
#include "closing/YearEnd.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/Repaint.h"
#include "platform/AppClock.h"
#include "settings/DateBox.h"
#include "settings/WorkingDate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// The gauge's full value, set after a successful close; while the work runs the gauge takes the
// raw step number, so step 3 shows 3 of 7.
constexpr int GaugeSteps = 7;

// The current step's line turns bold red; every other line goes back to plain black.
void mark(QLabel *label, bool current) {
    QFont font = label->font();
    font.setBold(current);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, current ? QColor(Qt::red) : QColor(Qt::black));
    label->setPalette(palette);
}

} // namespace

Tfmnj::Tfmnj(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_books(books), m_name(new QComboBox(this)),
      m_date(new DateBox(QStringLiteral("edit_date"), this)),
      m_start(look::button(QStringLiteral("开始年结算"), QStringLiteral("sButton1"), this, 96)),
      m_close(look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 84)) {
    look::setUpWindow(this, QStringLiteral("Tfmnj"), QStringLiteral("年结算"), {.deleteOnClose = true});

    m_name->setObjectName(QStringLiteral("cb_year"));
    m_name->setEditable(true);
    m_name->setFixedWidth(150);
    m_date->setFixedWidth(150);

    auto *work = look::workList(
        {QStringLiteral("·清空本年经营历程."), QStringLiteral("·清空无应收应付款余额的客户往来记录."),
         QStringLiteral("·清空所有单据的记录流水帐."), QStringLiteral("·清空钱流明细帐."),
         QStringLiteral("·清空的数据都将备份到档案中,以备查询."),
         QStringLiteral(
             "现在的结存值将做为新一年的初始值.对数据库进行一次优化\n提高软件运行速度和数据库使用效率.")},
        this, &m_steps);
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    fields->addWidget(new QLabel(QStringLiteral("本年名称："), this), 0, 0);
    fields->addWidget(m_name, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("结束日期："), this), 1, 0);
    fields->addWidget(m_date, 1, 1);
    fields->setColumnStretch(2, 1);

    m_strip = look::progressStrip(this, &m_gauge);
    m_gauge->setRange(0, GaugeSteps);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    root->setSpacing(12);
    root->addLayout(work);
    root->addLayout(fields);
    root->addWidget(m_strip);
    root->addLayout(buttons);

    connect(m_start, &QPushButton::clicked, this, &Tfmnj::start);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    const QDate today = AppClock::today();
    m_date->setDate(today);
    // The suggested name fills the editable combo; if reading it fails, the failure is shown and
    // the field stays empty for the user to fill.
    guarded([&] { m_name->setEditText(YearEnd::suggestedName(books.db(), today)); });
    setMinimumWidth(480);
}

// Passing -1 clears every highlight without moving the gauge, since no label has that index.
void Tfmnj::showStep(int step) {
    for (int i = 0; i < m_steps.size(); ++i)
        mark(m_steps.at(i), i == step);
    if (step >= 0)
        m_gauge->setValue(step);
    repaintBetweenSteps();
}

void Tfmnj::start() {
    const YearEnd::Request request{WorkingDate::parse(m_date->text()), m_name->currentText().trimmed()};
    const YearEnd::Result result = YearEnd::close(m_books, request, AppClock::today(),
                                                  askInWindow(m_books, this), [this](YearEnd::Step step) {
                                                      // The first reported step locks the window and
                                                      // reveals the strip, so a close refused before any
                                                      // work never shows the progress.
                                                      if (!m_strip->isVisible()) {
                                                          setEnabled(false);
                                                          m_gauge->setValue(0);
                                                          m_strip->show();
                                                      }
                                                      showStep(static_cast<int>(step));
                                                  });
    setEnabled(true);
    showStep(-1);
    m_strip->hide();
    // An engine failure closes the window; any other refusal keeps it open with the user's inputs
    // for correction.
    if (!shown(result)) {
        if (result.engineFailed)
            reject();
        return;
    }
    m_gauge->setValue(GaugeSteps);
    // The compaction carries its own outcome: a failed compaction is shown, but the year-end
    // itself still counts as done.
    shown(result.compaction);
    Messenger::instance().message(YearEnd::DoneText);
    accept();
}

} // namespace ledgora

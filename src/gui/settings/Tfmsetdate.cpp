/*
 * Builds the working-date dialog: a CalendarPage beside the tip lines, a DateBox and one OK
 * button. The DateBox's dateChanged drives the page, so each valid typed or picked date redraws
 * it, and the initial setDate with AppClock's today fills both. done() is the only exit: it parses
 * the text, stays open while the text is invalid, and otherwise hands the date to
 * WorkingDate::apply before closing.
 */
#include "Tfmsetdate.h"

#include "CalendarPage.h"
#include "DateBox.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "platform/AppClock.h"
#include "settings/WorkingDate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmsetdate::Tfmsetdate(bool internetTried, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_page(new CalendarPage(this)),
      m_date(new DateBox(QStringLiteral("edit_date"), this)),
      m_ok(look::button(QStringLiteral("确定"), QStringLiteral("btn_ok"), this, 80)) {
    look::setUpWindow(this, QStringLiteral("Tfmsetdate"), QStringLiteral("日期设置"));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(look::namedLabel(QStringLiteral("lbl_tip1"),
                                      QStringLiteral("准确的设置日期时间能够有效的帮助您管理好各项工作"),
                                      this));
    texts->addWidget(look::namedLabel(QStringLiteral("lbl_tip2"), QStringLiteral("记录。"), this));
    // The three lines are added only when internetTried is set, each in red and after 8 pixels of
    // extra space.
    if (internetTried) {
        texts->addSpacing(8);
        for (const auto &[name, text] : {
                 std::pair{"lbl_net1", "可能由于网络的原因，软件无法正常的完成与Internet"},
                 std::pair{"lbl_net2", "时间服务器进行日期校对这项工作。现在您必须自行设"},
                 std::pair{"lbl_net3", "定系统的日期与时间。"},
             }) {
            // The object names are ASCII, so Latin-1 suffices; the texts hold Chinese and need
            // UTF-8.
            QLabel *line = look::namedLabel(QString::fromLatin1(name), QString::fromUtf8(text), this);
            QPalette red = line->palette();
            red.setColor(QPalette::WindowText, QColor(176, 32, 32));
            line->setPalette(red);
            texts->addWidget(line);
        }
    }

    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = new QLabel(QStringLiteral("日期："), this);
    // The buddy is the inner line edit rather than the DateBox wrapper, so the label points at the
    // widget that takes the text.
    dateLabel->setBuddy(m_date->edit());
    dateRow->addWidget(dateLabel);
    m_date->setFixedWidth(150);
    dateRow->addWidget(m_date);
    dateRow->addStretch(1);

    m_ok->setAutoDefault(true);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);

    auto *right = new QVBoxLayout;
    right->addLayout(texts);
    right->addSpacing(14);
    right->addLayout(dateRow);
    right->addStretch(1);
    right->addLayout(buttons);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 14);
    outer->setSpacing(18);
    outer->addWidget(m_page, 0, Qt::AlignTop);
    outer->addLayout(right, 1);

    // This is connected before the setDate below, so the initial date already reaches the page.
    connect(m_date, &DateBox::dateChanged, m_page, &CalendarPage::setDate);
    m_date->setDate(AppClock::today());
    // The size is fixed only after every layout is built, the optional red lines included, so the
    // dialog is exactly as tall as its content.
    setFixedSize(sizeHint());
}

void Tfmsetdate::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Focus moves to OK once the dialog is shown, so pressing Enter at once closes it with the
    // date shown.
    m_ok->setFocus();
}

void Tfmsetdate::done(int result) {
    // Every way of closing (确定, Esc, the close box) needs a valid date.
    const QDate date = WorkingDate::parse(m_date->text());
    // With invalid text the message appears, the text is selected for retyping and the dialog
    // stays open, because QDialog::done is never reached.
    if (!date.isValid()) {
        Messenger::instance().message(WorkingDate::InvalidDateMessage);
        m_date->edit()->setFocus();
        m_date->edit()->selectAll();
        return;
    }
    WorkingDate::apply(date);
    // Rejected becomes Accepted, so closing with Esc or the close box after a valid date still
    // counts as accepting; any other result passes through.
    QDialog::done(result == QDialog::Rejected ? QDialog::Accepted : result);
}

} // namespace ledgora

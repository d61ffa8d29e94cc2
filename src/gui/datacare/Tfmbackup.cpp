/*
 * Builds the close-time backup prompt with three choices and a hidden gauge. "现在就备份" runs the
 * shared backup steps with the window disabled and accepts only when they finish. "直接关闭" accepts
 * without a backup, and "取消关闭" rejects.
 */
#include "Tfmbackup.h"

#include "BackupRun.h"
#include "common/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmbackup::Tfmbackup(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_books(books), m_gauge(new QProgressBar(this)) {
    look::setUpWindow(this, QStringLiteral("Tfmbackup"), QStringLiteral("在关闭前备份数据"));

    auto *intro = new QLabel(QStringLiteral("系统当前的设置会在您每次关闭程序时进行一次数据备份。"), this);
    auto *skip = new QLabel(QStringLiteral("取消备份并在下一次关闭程序时再次提醒，请点击“直接关闭”。"), this);
    QPushButton *now = look::button(QStringLiteral("现在就备份"), QStringLiteral("sBitBtn2"), this, 96);
    QPushButton *close = look::button(QStringLiteral("直接关闭"), QStringLiteral("sBitBtn3"), this, 96);
    QPushButton *stay = look::button(QStringLiteral("取消关闭"), QStringLiteral("sBitBtn4"), this, 96);
    m_gauge->setObjectName(QStringLiteral("g"));
    m_gauge->setRange(0, 100);
    // Stays hidden until the backup's progress callback first shows it; a failed run hides it
    // again.
    m_gauge->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {now, close, stay}) {
        // Unlike the shared button default, these buttons take Return when focused, so Return
        // presses whichever choice has focus.
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 14);
    root->setSpacing(10);
    root->addWidget(intro);
    root->addWidget(skip);
    root->addSpacing(6);
    root->addLayout(buttons);
    root->addWidget(m_gauge);
    // The window keeps the size its layout asks for and grows when the gauge appears.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(now, &QPushButton::clicked, this, &Tfmbackup::backUpNow);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(stay, &QPushButton::clicked, this, &QDialog::reject);
    now->setFocus();
}

void Tfmbackup::backUpNow() {
    // The window is disabled during the run so no other choice can be taken mid-backup.
    setEnabled(false);
    const backuprun::Result result = backuprun::run(m_books, this, m_gauge);
    setEnabled(true);
    // A failed backup was reported; the user chooses again between closing without one and staying.
    if (result == backuprun::Result::Done)
        accept();
}

} // namespace ledgora

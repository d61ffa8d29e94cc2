/*
 * Builds the manual backup window, a caption over a gauge, and starts the backup from a one-shot
 * timer after the window is shown. A finished backup shows the done message and accepts. Any other
 * result rejects, because the shared steps have already shown the outcome.
 */
#include "Tfmdatabackup.h"

#include "BackupRun.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "datacare/BackupService.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ledgora {

Tfmdatabackup::Tfmdatabackup(Books &books, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint), m_books(books),
      m_gauge(new QProgressBar(this)), m_timer(new QTimer(this)) {
    look::setUpWindow(this, QStringLiteral("Tfmdatabackup"), QStringLiteral("数据备份"));

    m_gauge->setObjectName(QStringLiteral("g"));
    m_gauge->setRange(0, 100);
    m_gauge->setMinimumWidth(320);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    // The 100 ms delay lets the window paint before the backup takes over the event loop.
    m_timer->setInterval(100);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 18);
    root->setSpacing(10);
    root->addWidget(new QLabel(QStringLiteral("请稍侯..."), this));
    root->addWidget(m_gauge);
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_timer, &QTimer::timeout, this, &Tfmdatabackup::runBackup);
}

void Tfmdatabackup::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Each showing restarts the single shot, so the backup runs once per showing.
    m_timer->start();
}

void Tfmdatabackup::runBackup() {
    if (backuprun::run(m_books, this, m_gauge) == backuprun::Result::Done) {
        Messenger::instance().message(BackupService::DoneMessage);
        accept();
    } else {
        reject();
    }
}

} // namespace ledgora

/*
 * Builds the restore window: an archive path field, the backup date, a busy gauge and the restore
 * button. When the books are open, it offers the archive in the stored backup folder. Both this
 * offer and browsing go through showArchive, which also reads the archive's date. Restoring first
 * holds the program folder's books if none are held, then runs the restore service with the gauge
 * shown and the window disabled, and accepts after the done message.
 */
#include "Tfmrecurrency.h"

#include "BackupFileDialog.h"
#include "auth/AuthDialogs.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "datacare/BackupService.h"
#include "datacare/RestoreService.h"
#include "platform/AppPaths.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmrecurrency::Tfmrecurrency(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_books(books), m_file(new QLineEdit(this)),
      m_date(new QLabel(QStringLiteral("数据备份时间："), this)), m_gauge(new QProgressBar(this)) {
    look::setUpWindow(this, QStringLiteral("Tfmrecurrency"), QStringLiteral("数据恢复"));

    m_file->setObjectName(QStringLiteral("edit_backupfile"));
    m_file->setMinimumWidth(300);
    m_date->setObjectName(QStringLiteral("Label1"));
    QPushButton *browse = look::button(QStringLiteral("..."), QStringLiteral("sButton1"), this);
    browse->setFixedWidth(32);
    m_gauge->setObjectName(QStringLiteral("g"));
    // A 0..0 range turns the bar into a busy indicator, since the restore callback carries no
    // percentage.
    m_gauge->setRange(0, 0);
    m_gauge->hide();

    auto *warning =
        new QLabel(QStringLiteral("数据恢复将会停止目前所有的数据操作，并且在数据恢复后自动覆盖当前"
                                  "的数据库内容。"),
                   this);
    warning->setWordWrap(true);

    auto *fields = new QGridLayout;
    fields->addWidget(m_date, 0, 0, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("数据备份文件名："), this), 1, 0);
    fields->addWidget(m_file, 1, 1);
    fields->addWidget(browse, 1, 2);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 14);
    root->setSpacing(10);
    root->addLayout(fields);
    root->addWidget(look::warningCaption(this));
    root->addWidget(warning);
    root->addWidget(m_gauge);
    QPushButton *restore = look::addCommandRow(root, this, QStringLiteral("恢复"), QStringLiteral("sButton2"),
                                               QStringLiteral("sButton3"));
    setFixedWidth(460);

    connect(browse, &QPushButton::clicked, this, &Tfmrecurrency::browse);
    connect(restore, &QPushButton::clicked, this, &Tfmrecurrency::restore);

    if (m_books.isOpen()) {
        guarded([&] {
            const QString folder = BackupService(m_books).storedFolder();
            // An empty stored folder leaves the field blank and the date caption unchanged.
            if (!folder.isEmpty())
                showArchive(folder + BackupService::ArchiveName);
        });
    }
}

void Tfmrecurrency::showArchive(const QString &path) {
    m_file->setText(path);
    const QDateTime date = RestoreService::archiveDate(path);
    // If the archive's date cannot be read, the caption keeps its previous text.
    if (date.isValid())
        m_date->setText(QStringLiteral("数据备份日期：") +
                        date.toString(QStringLiteral("yyyy-M-d hh:mm:ss")));
}

void Tfmrecurrency::browse() {
    const QString path = BackupFileDialog::ask(this, m_file->text());
    // An empty path means the dialog was cancelled, so the current file stays.
    if (!path.isEmpty())
        showArchive(path);
}

void Tfmrecurrency::restore() {
    // The restricted start holds the books; a window opened without them holds the program folder's.
    if (m_books.home().isEmpty() && !guarded([this] { m_books.hold(AppPaths::home()); }))
        return;
    // The path is trimmed first. The callback shows the gauge and disables the window once the
    // service calls it.
    const Outcome restored =
        RestoreService::run(m_books, m_file->text().trimmed(), askInWindow(m_books, this), [this] {
            m_gauge->show();
            setEnabled(false);
        });
    // The window is re-enabled and the gauge hidden on every return, success or failure, before
    // any message appears.
    setEnabled(true);
    m_gauge->hide();
    if (!shown(restored))
        return;
    Messenger::instance().message(RestoreService::DoneMessage);
    accept();
}

} // namespace ledgora

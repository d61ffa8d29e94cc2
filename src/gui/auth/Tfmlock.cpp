/*
 * A lock dialog that closes only by unlocking or by quitting: reject and closeEvent pass through
 * once m_unlocked is set. tryUnlock checks the typed password for the user captured at
 * construction through UserService::unlock. quitProgram closes the dialog with Rejected and asks
 * ProgramExit to end the program. After exec returns, unlocked() tells the caller which of the two
 * happened.
 */
#include "Tfmlock.h"

#include "ProgramExit.h"
#include "auth/UserService.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/ReturnKeyFilter.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ledgora {

Tfmlock::Tfmlock(Books &books, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_db(books.db()), m_user(books.session().userNumber()) {
    look::setUpWindow(this, QStringLiteral("Tfmlock"), QStringLiteral("锁定"), {.passwordMask = true});

    auto *picture = new QLabel(this);
    picture->setPixmap(look::padlock(48));
    picture->setAlignment(Qt::AlignTop);
    auto *title = new QLabel(QStringLiteral("软件已经锁定 (") + m_user + u')', this);
    title->setObjectName(QStringLiteral("lbl_locked"));
    QFont bigger = title->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.25);
    bigger.setBold(true);
    title->setFont(bigger);
    QPalette navy = title->palette();
    navy.setColor(QPalette::WindowText, QColor(16, 37, 127));
    title->setPalette(navy);
    m_password = look::passwordEdit(QStringLiteral("edit_pw"), this);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(14);
    // The padlock spans both rows in column 0, and the title spans columns 1 and 2. The 56 px
    // minimum leaves room for the 48 px padlock.
    fields->addWidget(picture, 0, 0, 2, 1);
    fields->addWidget(title, 0, 1, 1, 2);
    fields->addWidget(look::fieldLabel(QStringLiteral("用户密码："), m_password, this), 1, 1);
    fields->addWidget(m_password, 1, 2);
    fields->setColumnStretch(2, 1);
    fields->setColumnMinimumWidth(0, 56);

    QPushButton *unlock = look::button(QStringLiteral("解除锁定"), QStringLiteral("sButton1"), this, 90);
    QPushButton *quit = look::button(QStringLiteral("退出程序"), QStringLiteral("sButton2"), this, 90);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {unlock, quit}) {
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(22, 20, 22, 14);
    root->setSpacing(18);
    root->addLayout(fields);
    root->addLayout(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(unlock, &QPushButton::clicked, this, &Tfmlock::tryUnlock);
    connect(quit, &QPushButton::clicked, this, &Tfmlock::quitProgram);
    auto *keys = new ReturnKeyFilter(this);
    keys->on(m_password, [this] { tryUnlock(); });
    m_password->setFocus();
}

void Tfmlock::reject() {
    // Esc and other reject paths do nothing while the screen is locked.
    if (m_unlocked)
        QDialog::reject();
}

void Tfmlock::closeEvent(QCloseEvent *event) {
    if (m_unlocked)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void Tfmlock::tryUnlock() {
    UserService::CheckResult result;
    if (!guarded([&] { result = UserService(m_db).unlock(m_user, m_password->text()); }))
        return;
    // A failed check clears the box and leaves the screen locked.
    if (!result.ok()) {
        shown(result);
        m_password->clear();
        m_password->setFocus();
        return;
    }
    // Set before accept, so unlocked() is already true when exec returns to the caller, and reject
    // and close no longer refuse.
    m_unlocked = true;
    accept();
}

void Tfmlock::quitProgram() {
    // Bypasses reject(), which refuses to close a locked screen.
    QDialog::done(QDialog::Rejected);
    // By default this leaves every event loop, the caller's modal one included.
    ProgramExit::request();
}

} // namespace ledgora

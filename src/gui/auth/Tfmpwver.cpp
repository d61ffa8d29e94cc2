/*
 * Asks the logged-in user to re-enter their own password and checks it with
 * UserService::confirmPassword. The user number is taken from the session when the window is
 * built. OK and Return in the password field both run tryConfirm. Mismatches go to one
 * FailureCounter shared by every instance for the whole process, so failureCount reports the total
 * across all windows opened so far.
 */
#include "Tfmpwver.h"

#include "auth/FailureCounter.h"
#include "auth/UserService.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/ReturnKeyFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ledgora {

namespace {
// A function-local static, created on first use, shared by all Tfmpwver windows and never reset in
// this code.
FailureCounter &failures() {
    static FailureCounter counter;
    return counter;
}
} // namespace

Tfmpwver::Tfmpwver(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_db(books.db()), m_user(books.session().userNumber()) {
    look::setUpWindow(this, QStringLiteral("Tfmpwver"), QStringLiteral("用户密码验证"),
                      {.passwordMask = true});

    auto *picture = new QLabel(this);
    picture->setPixmap(look::padlock(40));
    picture->setAlignment(Qt::AlignTop);
    auto *user = new QLabel(QStringLiteral("当前用户：") + m_user + u'-' + books.session().userName(), this);
    user->setObjectName(QStringLiteral("lbl_user"));
    m_password = look::passwordEdit(QStringLiteral("edit_pw"), this);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(12);
    fields->addWidget(picture, 0, 0, 2, 1);
    fields->addWidget(user, 0, 1, 1, 2);
    fields->addWidget(look::fieldLabel(QStringLiteral("用户密码："), m_password, this), 1, 1);
    fields->addWidget(m_password, 1, 2);
    fields->setColumnStretch(2, 1);
    fields->setColumnMinimumWidth(0, 48);

    QPushButton *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, 80);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 80);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {ok, close}) {
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 14);
    root->setSpacing(16);
    root->addLayout(fields);
    root->addLayout(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &Tfmpwver::tryConfirm);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *keys = new ReturnKeyFilter(this);
    keys->on(m_password, [this] { tryConfirm(); });
    m_password->setFocus();
}

int Tfmpwver::failureCount() {
    return failures().count();
}

void Tfmpwver::tryConfirm() {
    UserService::CheckResult result;
    // When guarded returns false the check did not complete: the window stays open, the typed
    // password is kept and no failure is counted.
    if (!guarded([&] { result = UserService(m_db).confirmPassword(m_user, m_password->text()); }))
        return;
    if (result.ok()) {
        accept();
        return;
    }
    shown(result);
    // Every mismatch clears the field and counts, unlike the login dialog, which counts only
    // results flagged as failures.
    m_password->clear();
    m_password->setFocus();
    // When fail() returns true the window closes as rejected; afterwards the shared count keeps
    // growing.
    if (failures().fail())
        reject();
}

} // namespace ledgora

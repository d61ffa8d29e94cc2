/*
 * Asks for the old password, the new one and its confirmation, and passes all three to
 * UserService::changePassword, which decides the outcome and the message. tryChange shows that
 * message, then closes the dialog, ends the program or moves focus to the box to correct. Return
 * moves from box to box in order and runs the change from the last one.
 */
#include "Tfmchangepw.h"

#include "ProgramExit.h"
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

Tfmchangepw::Tfmchangepw(Books &books, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_db(books.db()), m_user(books.session().userNumber()) {
    look::setUpWindow(this, QStringLiteral("Tfmchangepw"), QStringLiteral("修改用户密码"),
                      {.passwordMask = true});

    m_old = look::passwordEdit(QStringLiteral("edit_oldpw"), this);
    m_new = look::passwordEdit(QStringLiteral("edit_newpw"), this);
    m_confirm = look::passwordEdit(QStringLiteral("edit_newpw2"), this);
    // Each box stops accepting input at UserService::MaxPasswordLength characters.
    for (QLineEdit *edit : {m_old, m_new, m_confirm})
        edit->setMaxLength(UserService::MaxPasswordLength);

    auto *note = new QLabel(QStringLiteral("(密码最长为12位)"), this);
    note->setObjectName(QStringLiteral("lbl_note"));
    // A copy of the palette with only the text colour changed, so the note alone turns grey.
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 112, 138));
    note->setPalette(grey);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    fields->addWidget(look::fieldLabel(QStringLiteral("旧密码："), m_old, this), 0, 0);
    fields->addWidget(m_old, 0, 1);
    fields->addWidget(look::fieldLabel(QStringLiteral("新密码："), m_new, this), 1, 0);
    fields->addWidget(m_new, 1, 1);
    fields->addWidget(look::fieldLabel(QStringLiteral("确认新密码："), m_confirm, this), 2, 0);
    fields->addWidget(m_confirm, 2, 1);
    fields->addWidget(note, 3, 1);
    // Only the box column stretches. The note sits under the boxes in that column.
    fields->setColumnStretch(1, 1);

    QPushButton *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, 80);
    QPushButton *cancel = look::button(QStringLiteral("取消"), QStringLiteral("sButton2"), this, 80);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {ok, cancel}) {
        // With autoDefault, a button that has the focus is pressed by Return.
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(28, 20, 28, 14);
    root->setSpacing(16);
    root->addLayout(fields);
    root->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &Tfmchangepw::tryChange);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *keys = new ReturnKeyFilter(this);
    keys->on(m_old, [this] { m_new->setFocus(); });
    keys->on(m_new, [this] { m_confirm->setFocus(); });
    keys->on(m_confirm, [this] { tryChange(); });
    m_old->setFocus();
}

void Tfmchangepw::tryChange() {
    UserService::ChangeResult result;
    // When guarded returns false, the dialog stays open with the typed text and shows nothing more
    // here.
    if (!guarded([&] {
            result =
                UserService(m_db).changePassword(m_user, m_old->text(), m_new->text(), m_confirm->text());
        }))
        return;
    // Every outcome's message is shown, success included, before the dialog acts on it.
    Messenger::instance().message(result.message);
    switch (result.outcome) {
    case UserService::ChangeOutcome::Changed:
        accept();
        return;
    case UserService::ChangeOutcome::UserMissing:
        // The dialog closes before the exit request. The default exit leaves every event loop,
        // modal ones included.
        reject();
        ProgramExit::request();
        return;
    case UserService::ChangeOutcome::WrongOld:
        // A wrong old password clears all three boxes for retyping. A mismatch below keeps them
        // and selects only the confirmation, so typing replaces it.
        for (QLineEdit *edit : {m_old, m_new, m_confirm})
            edit->clear();
        m_old->setFocus();
        return;
    case UserService::ChangeOutcome::EmptyOld:
        m_old->setFocus();
        return;
    case UserService::ChangeOutcome::EmptyNew:
    // An empty new password and one that is too long both send the user back to the new box.
    case UserService::ChangeOutcome::TooLong:
        m_new->setFocus();
        return;
    case UserService::ChangeOutcome::Mismatch:
        m_confirm->setFocus();
        m_confirm->selectAll();
        return;
    }
}

} // namespace ledgora

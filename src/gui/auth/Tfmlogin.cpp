/*
 * Builds the login dialog for the open books and checks the typed user number and password through
 * UserService. The constructor fills an editable combo with the existing user numbers and lays out
 * the banner, prompt, fields and buttons. It wires both the OK button and Return in the password
 * field to tryLogin. tryLogin asks UserService for a LoginResult. A pass hands the user to
 * Books::logIn and accepts; anything else shows the result, moves the focus according to the
 * reason, and may count a failure in this dialog's own FailureCounter, which can close the dialog
 * as rejected.
 */
#include "Tfmlogin.h"

#include "auth/UserService.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/ReturnKeyFilter.h"
#include "db/Database.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {
// Width in pixels at which the banner pixmap is drawn.
constexpr int WindowWidth = 448;
}

Tfmlogin::Tfmlogin(Books &books, QWidget *parent) : QDialog(parent, look::FixedDialog), m_books(books) {
    look::setUpWindow(this, QStringLiteral("Tfmlogin"), QStringLiteral("用户验证"), {.passwordMask = true});

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("img_banner"));
    banner->setPixmap(look::banner(WindowWidth));
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: rgb(158, 190, 232);"));

    auto *prompt = new QLabel(QStringLiteral("提示：请输入您的用户名和密码."), this);
    prompt->setObjectName(QStringLiteral("lbl_prompt"));
    QPalette navy = prompt->palette();
    navy.setColor(QPalette::WindowText, QColor(16, 37, 127));
    prompt->setPalette(navy);

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("edit_user"));
    m_user->setEditable(true);
    // NoInsert keeps a typed number out of the list when Return is pressed, so the list holds only
    // the numbers read from the database.
    m_user->setInsertPolicy(QComboBox::NoInsert);
    m_user->setMinimumWidth(220);
    // This database read is not wrapped in guarded, so a database error leaves the constructor and
    // reaches the caller.
    m_user->addItems(UserService(m_books.db()).userNumbers());
    // addItems would otherwise leave the first user number in the edit text; clearing it starts
    // the user field empty.
    m_user->setEditText(QString());
    m_password = look::passwordEdit(QStringLiteral("edit_pw"), this);

    auto *hint = new QLabel(
        QStringLiteral("默认超级管理员：admin  密码：") + books.config().defaultAdminPassword(), this);
    hint->setObjectName(QStringLiteral("lbl_hint"));
    QPalette grey = hint->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 112, 138));
    hint->setPalette(grey);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(10);
    fields->addWidget(look::fieldLabel(QStringLiteral("用户名："), m_user, this), 0, 0);
    fields->addWidget(m_user, 0, 1);
    fields->addWidget(look::fieldLabel(QStringLiteral("用户密码："), m_password, this), 1, 0);
    fields->addWidget(m_password, 1, 1);
    fields->addWidget(hint, 2, 1);
    fields->setColumnStretch(1, 1);

    QPushButton *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton1"), this, 80);
    QPushButton *cancel = look::button(QStringLiteral("取消"), QStringLiteral("sButton2"), this, 80);
    // With autoDefault set, the button that has the focus reacts to Return.
    for (QPushButton *button : {ok, cancel})
        button->setAutoDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(40, 14, 40, 16);
    body->setSpacing(12);
    body->addWidget(prompt);
    body->addLayout(fields);
    body->addSpacing(4);
    body->addLayout(buttons);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(banner);
    root->addWidget(rule);
    root->addLayout(body);
    // SetFixedSize makes the dialog take exactly its layout's size hint, so it cannot be resized.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &Tfmlogin::tryLogin);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return in the user field only moves on to the password, while Return in the password field
    // logs in, instead of both triggering the default button.
    auto *keys = new ReturnKeyFilter(this);
    keys->on(m_user, [this] { m_password->setFocus(); });
    keys->on(m_password, [this] { tryLogin(); });

    setTabOrder(m_user, m_password);
    setTabOrder(m_password, ok);
    setTabOrder(ok, cancel);
    m_user->setFocus();
}

Tfmlogin::~Tfmlogin() = default;

void Tfmlogin::tryLogin() {
    const UserService::LoginResult result =
        UserService(m_books.db()).login(m_user->currentText(), m_password->text());
    if (result.passed()) {
        m_books.logIn(result.user);
        accept();
        return;
    }
    shown(result);
    // After an engine failure the fields, the focus and the failure count are all left as they
    // were.
    if (result.engineFailed)
        return;
    switch (result.reason) {
    // Wrong credentials clear both fields and restart at the user field. An empty number only
    // refocuses the user field. Any other reason keeps the number and puts the focus on the
    // password.
    case UserService::LoginOutcome::WrongCredentials:
        m_user->setEditText(QString());
        m_password->clear();
        m_user->setFocus();
        break;
    case UserService::LoginOutcome::EmptyNumber:
        m_user->setFocus();
        break;
    default:
        m_password->setFocus();
        break;
    }
    // Only results flagged countsAsFailure are tallied. Once fail() returns true the dialog closes
    // as rejected, and the tally stays readable through failures().
    if (result.countsAsFailure && m_failures.fail())
        reject();
}

} // namespace ledgora

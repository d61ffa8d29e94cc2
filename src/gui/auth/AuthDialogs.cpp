#include "AuthDialogs.h"

#include "HiddenWindows.h"
#include "Tfmchangepw.h"
#include "Tfmlock.h"
#include "Tfmlogin.h"
#include "Tfmpwver.h"
#include "books/Books.h"
#include "common/Guarded.h"

#include <QGuiApplication>
#include <memory>

namespace ledgora {

bool showLogin(Books &books, QWidget *parent) {
    // Without the main database there is nobody to check: the program runs with restore and exit only.
    if (!books.isOpen())
        return true;
    std::unique_ptr<Tfmlogin> login;
    if (!guarded([&] { login = std::make_unique<Tfmlogin>(books, parent); }))
        return false;
    return login->exec() == QDialog::Accepted;
}

bool confirmPassword(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return false;
    Tfmpwver dialog(books, parent);
    return dialog.exec() == QDialog::Accepted;
}

Asker askInWindow(Books &books, QWidget *parent) {
    Asker ask;
    ask.confirm = [](const QString &question) { return Messenger::instance().ask({question}); };
    ask.authorize = [&books, parent](const QString &operation) {
        return confirmPassword(books, parent) ? Outcome() : Outcome::declinedAt(operation);
    };
    return ask;
}

void changePassword(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    Tfmchangepw dialog(books, parent);
    dialog.exec();
}

void lockScreen(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    // Without a parent: the windows it would belong to are hidden while it is shown.
    Tfmlock dialog(books);
    if (parent)
        dialog.setWindowIcon(parent->window()->windowIcon());
    // The lock screen, or a message over it, may be the only window shown when it closes.
    const bool quitsOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    HiddenWindows hidden(&dialog);
    dialog.exec();
    if (dialog.unlocked())
        hidden.restore();
    QGuiApplication::setQuitOnLastWindowClosed(quitsOnLastWindow);
}

} // namespace ledgora

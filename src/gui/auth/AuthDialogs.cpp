#include "AuthDialogs.h"

#include "HiddenWindows.h"
#include "Tfmchangepw.h"
#include "Tfmlock.h"
#include "Tfmlogin.h"
#include "Tfmpwver.h"
#include "common/Messenger.h"
#include "db/DataModule.h"
#include "platform/AppPaths.h"
#include "platform/AppState.h"

#include <QGuiApplication>
#include <memory>

namespace ledgora {

bool showLogin(QWidget *parent) {
    // Without the main database there is nobody to check: the program runs with restore and exit only.
    if (AppState::instance().restricted)
        return true;
    std::unique_ptr<Tfmlogin> login;
    try {
        login = std::make_unique<Tfmlogin>(AppPaths::home(), parent);
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
        return false;
    }
    return login->exec() == QDialog::Accepted;
}

bool confirmPassword(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return false;
    Tfmpwver dialog(DataModule::instance().main(), parent);
    return dialog.exec() == QDialog::Accepted;
}

void changePassword(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return;
    Tfmchangepw dialog(DataModule::instance().main(), parent);
    dialog.exec();
}

void lockScreen(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return;
    // Without a parent: the windows it would belong to are hidden while it is shown.
    Tfmlock dialog(DataModule::instance().main());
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

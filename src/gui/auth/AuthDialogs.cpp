#include "AuthDialogs.h"

#include "Tfmchangepw.h"
#include "Tfmlock.h"
#include "Tfmlogin.h"
#include "Tfmpwver.h"
#include "common/Messenger.h"
#include "db/DataModule.h"
#include "platform/AppPaths.h"
#include "platform/AppState.h"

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
    Tfmlock dialog(DataModule::instance().main(), parent);
    dialog.exec();
}

} // namespace ledgora

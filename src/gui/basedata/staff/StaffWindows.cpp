#include "StaffWindows.h"

#include "Tfmnbzy.h"
#include "auth/Rights.h"
#include "common/Messenger.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "platform/AppState.h"

namespace ledgora {

bool openStaff(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return false;
    Database &db = DataModule::instance().main();
    try {
        // The menu item is disabled without the right; the window checks again in case it was taken away.
        if (!Rights::has(db, AppState::instance().userNumber, QString::fromUtf8(Rights::Staff)))
            return false;
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
        return false;
    }
    Tfmnbzy window(db, parent);
    window.exec();
    return window.ownRightsChanged();
}

} // namespace ledgora

#include "StaffWindows.h"

#include "Tfmnbzy.h"
#include "auth/Rights.h"
#include "books/Books.h"
#include "common/Messenger.h"

namespace ledgora {

bool openStaff(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return false;
    try {
        // The menu item is disabled without the right; the window checks again in case it was taken away.
        if (!books.can(QString::fromUtf8(Rights::Staff)))
            return false;
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
        return false;
    }
    Tfmnbzy window(books, parent);
    window.exec();
    return window.ownRightsChanged();
}

} // namespace ledgora

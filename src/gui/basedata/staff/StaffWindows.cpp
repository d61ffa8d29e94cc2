#include "StaffWindows.h"

#include "Tfmnbzy.h"
#include "auth/Rights.h"
#include "books/Books.h"
#include "common/Guarded.h"

namespace ledgora {

bool openStaff(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return false;
    // The menu item is disabled without the right; the window checks again in case it was taken away.
    if (!guardedValue([&books] { return books.can(QString::fromUtf8(Rights::Staff)); }).value_or(false))
        return false;
    Tfmnbzy window(books, parent);
    window.exec();
    return window.ownRightsChanged();
}

} // namespace ledgora

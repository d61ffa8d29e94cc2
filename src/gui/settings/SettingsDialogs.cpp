/*
 * Entry points that open the two settings dialogs modally. showSystemSettings refuses while the
 * books are closed, and otherwise builds a settings service on the books' database and the data
 * directory.
 */
#include "SettingsDialogs.h"

#include "Tfmsetdate.h"
#include "Tfmsystemsetup.h"
#include "books/Books.h"
#include "common/Messenger.h"
#include "platform/AppPaths.h"
#include "settings/SystemSettingsService.h"

#include <QLabel>

namespace ledgora {

void showSystemSettings(Books &books, QWidget *parent) {
    if (!books.isOpen()) {
        Messenger::instance().message(QStringLiteral("数据库没有打开，无法进行系统设置。"));
        return;
    }
    SystemSettingsService service(books.db(), AppPaths::dataDir());
    // Without a logo file of the books the window shows the picture the banner shows.
    QPixmap bannerLogo;
    // The fallback logo is found by the object name "img_logo" in the parent's top-level window;
    // with no parent or no such label it stays a null pixmap.
    if (parent) {
        if (const auto *logo = parent->window()->findChild<QLabel *>(QStringLiteral("img_logo")))
            bannerLogo = logo->pixmap();
    }
    Tfmsystemsetup dialog(service, bannerLogo, parent);
    dialog.exec();
}

void askWorkingDate(QWidget *parent, bool internetTried) {
    Tfmsetdate dialog(internetTried, parent);
    dialog.exec();
}

} // namespace ledgora

#include "PartnerWindows.h"

#include "PartnerTreeLoader.h"
#include "Tfmwldw.h"
#include "Tfmwldwsearch.h"
#include "db/DataModule.h"
#include "mainwindow/Tmainform.h"

#include <QPointer>

namespace ledgora {

namespace {

struct SharedWindow {
    QPointer<Tfmwldw> window;
    Database *books = nullptr;
};

SharedWindow &shared() {
    static SharedWindow s;
    return s;
}

// The partner window lives as long as the books it was made for, so that its tree survives
// between shows; the main window owns it when there is one.
Tfmwldw *partnerWindow(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return nullptr;
    Database &db = DataModule::instance().main();
    SharedWindow &s = shared();
    if (!s.window || s.books != &db) {
        delete s.window;
        QWidget *owner = PartnerTreeLoader::mainWindow();
        s.window = new Tfmwldw(db, owner ? owner : parent);
        s.books = &db;
    }
    return s.window;
}

} // namespace

void openPartners(QWidget *parent) {
    Tfmwldw *window = partnerWindow(parent);
    if (!window)
        return;
    window->setManagementMode(true);
    window->exec();
}

void openPartnerAt(QWidget *parent, qint64 groupId, qint64 partnerId) {
    Tfmwldw *window = partnerWindow(parent);
    if (!window)
        return;
    window->selectGroup(groupId);
    window->selectListItem(partnerId);
    window->exec();
}

void openPartnerSearch(QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return;
    Tfmwldwsearch search(DataModule::instance().main(), shared().window, parent);
    search.exec();
}

PartnerChoice pickPartner(QWidget *parent) {
    Tfmwldw *window = partnerWindow(parent);
    if (!window)
        return {};
    window->setManagementMode(false);
    window->exec();
    return window->choice();
}

} // namespace ledgora

#include "PartnerWindows.h"

#include "Tfmwldw.h"
#include "Tfmwldwsearch.h"
#include "books/Books.h"

#include <QPointer>

namespace ledgora {

namespace {

QPointer<Tfmwldw> &kept() {
    static QPointer<Tfmwldw> window;
    return window;
}

// The outermost window above `widget` (the main window when there is one).
QWidget *outermost(QWidget *widget) {
    QWidget *top = widget ? widget->window() : nullptr;
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    return top;
}

// The partner window is kept between shows so that its tree and list survive; it belongs to the
// books it was made for and goes as soon as they close, before their database does.
Tfmwldw *partnerWindow(Books &books, const PartnerHooks &hooks, QWidget *parent) {
    if (!books.isOpen())
        return nullptr;
    QPointer<Tfmwldw> &window = kept();
    if (window && &window->books() != &books)
        delete window.data();
    if (!window) {
        window = new Tfmwldw(books, hooks, outermost(parent));
        const auto drop = [] { delete kept().data(); };
        QObject::connect(&books, &Books::aboutToClose, window, drop);
        QObject::connect(&books, &QObject::destroyed, window, drop);
    }
    window->setHooks(hooks);
    return window;
}

} // namespace

void openPartners(Books &books, const PartnerHooks &hooks, QWidget *parent) {
    Tfmwldw *window = partnerWindow(books, hooks, parent);
    if (!window)
        return;
    window->setManagementMode(true);
    window->exec();
}

void openPartnerAt(Books &books, const PartnerHooks &hooks, QWidget *parent, qint64 groupId,
                   qint64 partnerId) {
    Tfmwldw *window = partnerWindow(books, hooks, parent);
    if (!window)
        return;
    window->selectGroup(groupId);
    window->selectListItem(partnerId);
    window->exec();
}

void openPartnerSearch(Books &books, const PartnerHooks &hooks, QWidget *parent) {
    if (!books.isOpen())
        return;
    Tfmwldwsearch search(books, hooks, kept(), parent);
    search.exec();
}

PartnerChoice pickPartner(Books &books, const PartnerHooks &hooks, QWidget *parent) {
    Tfmwldw *window = partnerWindow(books, hooks, parent);
    if (!window)
        return {};
    window->setManagementMode(false);
    window->exec();
    return window->choice();
}

} // namespace ledgora

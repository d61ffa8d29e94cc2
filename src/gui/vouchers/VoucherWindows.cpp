/*
 * Turns a voucher kind into its window. A table of the six window classes, keyed by the class name
 * without its namespace, is built once. create() looks up the kind's windowClass in it and returns
 * null when no class matches. open() creates the window, loads the record, sets the partner hooks,
 * runs it modally and reports its outcome. anyOpen() looks for a voucher window among the
 * top-level widgets.
 */
#include "VoucherWindows.h"

#include "Tfmfkd.h"
#include "Tfmqtsr.h"
#include "Tfmskd.h"
#include "Tfmtxzz.h"
#include "Tfmxjfyd.h"
#include "Tfmybfy.h"
#include "books/Books.h"
#include "common/Guarded.h"

#include <QApplication>
#include <QHash>
#include <algorithm>

namespace ledgora {

namespace {

using Maker = std::unique_ptr<VoucherWindow> (*)(Books &, QWidget *);

template <class Window> std::unique_ptr<VoucherWindow> make(Books &books, QWidget *parent) {
    return std::make_unique<Window>(books, parent);
}

// Each window class under its C++ name, which is the kinds table's window class.
template <class Window> std::pair<QString, Maker> entry() {
    // className() carries the namespace, so section keeps only what follows the last "::":
    // "ledgora::Tfmskd" becomes "Tfmskd".
    return {QString::fromLatin1(Window::staticMetaObject.className()).section(QStringLiteral("::"), -1),
            &make<Window>};
}

const QHash<QString, Maker> &makers() {
    // The function-local static is built on the first call and then shared.
    static const QHash<QString, Maker> byClass = {entry<Tfmskd>(),   entry<Tfmfkd>(),  entry<Tfmqtsr>(),
                                                  entry<Tfmxjfyd>(), entry<Tfmybfy>(), entry<Tfmtxzz>()};
    return byClass;
}

} // namespace

std::unique_ptr<VoucherWindow> VoucherWindow::create(VoucherKind::Id kind, Books &books, QWidget *parent) {
    const Maker maker = makers().value(VoucherKind::of(kind).windowClass);
    return maker ? maker(books, parent) : nullptr;
}

namespace voucherwindows {

Outcome open(Books &books, VoucherKind::Id kind, Mode mode, qint64 id, QWidget *parent,
             const PartnerHooks &partnerHooks) {
    // With closed books no window is built. The outcome also stays Closed when creation or load
    // fails, or when the guarded body does not reach its end.
    if (!books.isOpen())
        return Outcome::Closed;
    Outcome outcome = Outcome::Closed;
    guarded([&] {
        const std::unique_ptr<VoucherWindow> window = VoucherWindow::create(kind, books, parent);
        if (!window || !window->load(mode, id))
            return;
        window->setPartnerHooks(partnerHooks);
        window->exec();
        outcome = window->outcome();
    });
    return outcome;
}

bool anyOpen() {
    // A top-level widget counts when qobject_cast finds a VoucherWindow in it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget *window) { return qobject_cast<const VoucherWindow *>(window); });
}

} // namespace voucherwindows

} // namespace ledgora

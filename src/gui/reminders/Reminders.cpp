/*
 * Runs the reminder scan and keeps track of the single reminder window. A QPointer holds the
 * window and clears itself when the window is destroyed. scan builds the window from the scan
 * result, gives it a ledger opener, sets it to refresh when vouchers or partners change, and
 * records it as current.
 */
#include "Reminders.h"

#include "Tfmcy.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/RefreshOnChange.h"
#include "partnerreports/PartnerReportWindows.h"

#include <QPointer>

namespace ledgora::reminders {

namespace {

// The reminder-open flag: set while a reminder window lives.
QPointer<Tfmcy> &current() {
    // The QPointer becomes null once the window is deleted, which lets the next scan open a new
    // window.
    static QPointer<Tfmcy> window;
    return window;
}

} // namespace

bool scan(Books &books, const ReminderScan::Limits &limits, const QString &selector, QWidget *owner) {
    if (current() || limits.off() || !books.isOpen())
        return false;
    std::vector<ReminderRow> rows;
    // A scan that throws is treated like an empty one, so no window is opened.
    if (!guarded([&] { rows = ReminderScan::scan(books.db(), limits, selector); }))
        return false;
    if (rows.empty())
        return false;
    auto *window = new Tfmcy(
        rows,
        [&books](QWidget *from, qint64 partnerId) {
            partnerreports::openPartnerLedger(books, from, partnerId);
        },
        owner);
    // Postings and partner changes list the partners over the same limits again.
    new RefreshOnChange(books, BookChange::Vouchers | BookChange::Partners, window,
                        [&books, window, limits, selector] {
                            std::vector<ReminderRow> now;
                            // If a rescan fails, the rows already shown stay as they were.
                            if (guarded([&] { now = ReminderScan::scan(books.db(), limits, selector); }))
                                window->setRows(now);
                        });
    // The window is recorded before it is shown. A scan that starts while this one is still in
    // progress therefore finds it and stops.
    current() = window;
    window->show();
    window->placeInCorner();
    return true;
}

Tfmcy *openWindow() {
    return current();
}

} // namespace ledgora::reminders

/*
 * Entry points that open the partner report dialogs modally. Each one does nothing when the books
 * are closed, and runs its database reads and the dialog inside guarded; a false result ends the
 * call without opening a window. The shorter ledger overloads fill in the partner name, then the
 * date range, and pass on to the full overload.
 */
#include "PartnerReportWindows.h"

#include "Tfmstats_wlfx.h"
#include "Tfmstats_wlfx_mx.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "platform/AppClock.h"

namespace ledgora::partnerreports {

void openReconciliation(Books &books, PartnerReconciliation::SortOrder &lastOrder, QWidget *parent) {
    if (!books.isOpen())
        return;
    guarded([&] {
        // A local window: exec blocks until it closes, and lastOrder goes in by reference, so the
        // order chosen there is kept for the next opening.
        Tfmstats_wlfx window(books, lastOrder, parent);
        window.exec();
    });
}

void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId) {
    if (!books.isOpen())
        return;
    QString name;
    if (!guarded([&] {
            name = books.db()
                       .scalar(QStringLiteral("SELECT 单位名称 FROM customer_wldw WHERE id=?"), {partnerId})
                       .toString();
        }))
        return;
    openPartnerLedger(books, parent, partnerId, name);
}

void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId, const QString &partnerName) {
    if (!books.isOpen())
        return;
    QDate start;
    // The period that contains today gives the start, and the range ends today.
    if (!guarded([&] { start = books.state().periodStart(AppClock::today()); }))
        return;
    openPartnerLedger(books, parent, partnerId, partnerName, start, AppClock::today());
}

void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId, const QString &partnerName,
                       const QDate &start, const QDate &end) {
    // Any failure while building or running the ledger window is handled by guarded, so the caller
    // returns normally.
    guarded([&] {
        Tfmstats_wlfx_mx window(books, partnerId, partnerName, start, end, parent);
        window.exec();
    });
}

} // namespace ledgora::partnerreports

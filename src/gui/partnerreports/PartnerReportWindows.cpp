#include "PartnerReportWindows.h"

#include "Tfmstats_wlfx.h"
#include "Tfmstats_wlfx_mx.h"
#include "basedata/partners/PartnerHooks.h"
#include "books/Books.h"
#include "common/Messenger.h"
#include "platform/AppClock.h"

namespace ledgora::partnerreports {

namespace {

void openLedger(Books &books, QWidget *parent, qint64 partnerId, const QString &partnerName) {
    if (!books.isOpen())
        return;
    QDate start;
    try {
        start = books.state().periodStart(AppClock::today());
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
        return;
    }
    openPartnerLedger(books, parent, partnerId, partnerName, start, AppClock::today());
}

} // namespace

void openReconciliation(Books &books, QWidget *parent) {
    if (!books.isOpen())
        return;
    try {
        Tfmstats_wlfx window(books, parent);
        window.exec();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
    }
}

void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId) {
    if (!books.isOpen())
        return;
    QString name;
    try {
        name = books.db()
                   .scalar(QStringLiteral("SELECT 单位名称 FROM customer_wldw WHERE id=?"), {partnerId})
                   .toString();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
        return;
    }
    openLedger(books, parent, partnerId, name);
}

void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId, const QString &partnerName,
                       const QDate &start, const QDate &end) {
    try {
        Tfmstats_wlfx_mx window(books, partnerId, partnerName, start, end, parent);
        window.exec();
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
    }
}

void registerPartnerLedgerOpener(Books &books) {
    PartnerHooks::setLedgerOpener([&books](QWidget *parent, qint64 partnerId, const QString &partnerName) {
        openLedger(books, parent, partnerId, partnerName);
    });
}

} // namespace ledgora::partnerreports

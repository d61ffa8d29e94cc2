#include "PartnerReportWindows.h"

#include "Tfmstats_wlfx.h"
#include "Tfmstats_wlfx_mx.h"
#include "basedata/partners/PartnerHooks.h"
#include "common/Messenger.h"
#include "db/DataModule.h"
#include "mainwindow/MainState.h"
#include "platform/AppClock.h"

namespace ledgora::partnerreports {

namespace {

void openLedger(QWidget *parent, qint64 partnerId, const QString &partnerName) {
    const QDate start = MainState::instance().periodStart;
    const QDate today = AppClock::today();
    openPartnerLedger(DataModule::instance().main(), parent, partnerId, partnerName,
                      start.isValid() ? start : today, today);
}

} // namespace

void openReconciliation(QWidget *parent) {
    Tfmstats_wlfx window(DataModule::instance().main(), parent);
    window.exec();
}

void openPartnerLedger(QWidget *parent, qint64 partnerId) {
    QString name;
    try {
        name = DataModule::instance()
                   .main()
                   .scalar(QStringLiteral("SELECT 单位名称 FROM customer_wldw WHERE id=?"), {partnerId})
                   .toString();
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
        return;
    }
    openLedger(parent, partnerId, name);
}

void openPartnerLedger(Database &db, QWidget *parent, qint64 partnerId, const QString &partnerName,
                       const QDate &start, const QDate &end) {
    try {
        Tfmstats_wlfx_mx window(db, partnerId, partnerName, start, end, parent);
        window.exec();
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
    }
}

void registerPartnerLedgerOpener() {
    PartnerHooks::setLedgerOpener(openLedger);
}

} // namespace ledgora::partnerreports

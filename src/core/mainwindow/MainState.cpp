/*
 * Fills the single shared MainState from the books: settings flags and values, the company name
 * from the company info table, and the end date of the last month-end. load reads everything in
 * one pass, while loadLimits can be called alone to refresh just the two limits.
 */
#include "MainState.h"

#include "db/Database.h"
#include "db/SettingsStore.h"

namespace ledgora {

MainState &MainState::instance() {
    // A function-local static, so every caller shares one instance, built on the first call.
    static MainState state;
    return state;
}

void MainState::load(Database &db, const QDate &today) {
    const SettingsStore settings(db);
    loadLimits(db);
    booksOpened = settings.flag(QStringLiteral("createion"));
    keptCategoryId = readKeptCategoryId(db);
    companyName = readCompanyName(db);
    periodStart = settings.periodStart(today);
    // The day-gap limit is not read from the books; each load resets it to the default.
    dayGapLimit = DefaultDayGapLimit;
    lastSettlementEnd = readLastSettlementEnd(db);
}

void MainState::loadLimits(Database &db) {
    const SettingsStore settings(db);
    receivableLimit = settings.value(QStringLiteral("ysksx"));
    payableLimit = settings.value(QStringLiteral("yfksx"));
}

QString MainState::readCompanyName(Database &db) {
    return db
        .scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname=? LIMIT 1"),
                {QStringLiteral("公司名称")})
        .toString();
}

QDate MainState::readLastSettlementEnd(Database &db) {
    const QVariant end =
        db.scalar(QStringLiteral("SELECT ienddate FROM customer_yjlist ORDER BY 编号 DESC LIMIT 1"));
    if (end.isNull())
        return noSettlementDate();
    // The stored text is tried as ISO first; only when that fails is the settings date parser
    // tried.
    QDate date = QDate::fromString(end.toString(), Qt::ISODate);
    if (!date.isValid())
        date = SettingsStore::parseDate(end.toString());
    // A settlement row always carries its end date; one that cannot be read counts as none.
    return date.isValid() ? date : noSettlementDate();
}

QString MainState::readKeptCategoryId(Database &db) {
    const QString id = SettingsStore(db).value(QStringLiteral("kjkmID_yhje")).trimmed();
    // A blank or whitespace-only setting falls back to the default id.
    return id.isEmpty() ? QString::fromLatin1(DefaultKeptCategoryId) : id;
}

} // namespace ledgora

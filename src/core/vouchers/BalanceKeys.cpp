/*
 * Chooses the settings key that holds the cash or bank balance, based on whether the books are in
 * use, and reads that key as Money.
 */
#include "BalanceKeys.h"

#include "books/BookState.h"
#include "db/SettingsStore.h"

namespace ledgora {

Money BalanceKeys::current(Database &db, bool bank) {
    const SettingsStore settings(db);
    const QString key = BookState(db).inUse() ? runningKey(bank)
                        : bank                ? QStringLiteral("initbankmoney")
                                              : QStringLiteral("initcash");
    // A setting that is missing or fails to parse reads as a default Money.
    return Money::fromSetting(settings.value(key)).value_or(Money());
}

QString BalanceKeys::runningKey(bool bank) {
    return bank ? QStringLiteral("bankmoney") : QStringLiteral("yecash");
}

} // namespace ledgora

#include "BalanceKeys.h"

#include "db/SettingsStore.h"

namespace ledgora {

Money BalanceKeys::current(Database &db, bool bank) {
    const SettingsStore settings(db);
    const bool inUse = settings.value(QStringLiteral("createion")).trimmed() == QLatin1String("1");
    const QString key = inUse  ? runningKey(bank)
                        : bank ? QStringLiteral("initbankmoney")
                               : QStringLiteral("initcash");
    return Money::fromSetting(settings.value(key)).value_or(Money());
}

QString BalanceKeys::runningKey(bool bank) {
    return bank ? QStringLiteral("bankmoney") : QStringLiteral("yecash");
}

} // namespace ledgora

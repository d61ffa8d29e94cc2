/*
 * Holds the fixed table of the two money accounts and finds an entry by its Id or by its subject
 * id as text.
 */
#include "MoneyAccount.h"

#include "db/SettingsStore.h"

#include <array>

namespace ledgora {

namespace {

const std::array<MoneyAccount, 2> &accounts() {
    static const std::array<MoneyAccount, 2> table = {{
        {MoneyAccount::Id::Cash, 24, QStringLiteral("现金"), QStringLiteral("customer_lsz_xj"),
         QStringLiteral("yecash"), QStringLiteral("initcash")},
        {MoneyAccount::Id::Bank, 25, QStringLiteral("银行存款"), QStringLiteral("customer_lsz_bank"),
         QStringLiteral("bankmoney"), QStringLiteral("initbankmoney")},
    }};
    return table;
}

} // namespace

const MoneyAccount &MoneyAccount::of(Id id) {
    // Any Id other than Cash maps to the second entry, Bank.
    return accounts()[id == Id::Cash ? 0 : 1];
}

const MoneyAccount *MoneyAccount::bySubjectId(const QString &subjectId) {
    for (const MoneyAccount &account : accounts()) {
        // The comparison is on text, so " 24" or "024" matches no account.
        if (subjectId == QString::number(account.subjectId))
            return &account;
    }
    return nullptr;
}

Money MoneyAccount::balance(Database &db) const {
    const SettingsStore settings(db);
    // A missing or unreadable setting gives a default Money instead of failing.
    return Money::fromSetting(settings.value(settings.booksInUse() ? runningKey : openingKey)).value_or(Money());
}

} // namespace ledgora

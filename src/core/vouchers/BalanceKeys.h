#pragma once

#include "money/Money.h"

#include <QString>

namespace ledgora {

class Database;

// The cash and bank balances kept in the settings: the running keys once the books are in use, the
// opening ones before.
class BalanceKeys {
public:
    static Money current(Database &db, bool bank);
    // "yecash" or "bankmoney": the key every voucher that moves the account writes.
    static QString runningKey(bool bank);
};

} // namespace ledgora

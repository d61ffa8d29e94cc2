#pragma once

#include "PartnerBalanceRow.h"

#include <vector>

namespace ledgora {

class Database;

// The work table `customer_wlz`: the last computed partner balances, one row per partner.
class PartnerBalanceTable {
public:
    // Empties the table and writes `rows` in one transaction. Throws DbError; the table is then unchanged.
    static void replace(Database &db, const std::vector<PartnerBalanceRow> &rows);
};

} // namespace ledgora

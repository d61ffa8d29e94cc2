#pragma once

#include "reports/DateRange.h"

#include <QString>

namespace ledgora {

class Database;

// The month-end sales statistics: per product and kind ("server", "customer") the quantity, average
// price, amount and profit of the period's sales ledger, and a total row, written to the scratch table
// `customer_stats_xsybb` and copied into a table of the period's own.
class SalesStatistics {
public:
    static const QString TablePrefix; // "customer_yjxsybb_"
    // "customer_yjxsybb_2024#3#1_2024#3#31": year, month and day of both ends without leading zeros.
    static QString tableName(const DateRange &period);
    // Refills the scratch table and replaces the period's table with a copy of it. Returns the period
    // table's name. Throws DbError.
    static QString store(Database &db, const DateRange &period);
};

} // namespace ledgora

#pragma once

#include <QString>

namespace ledgora {

class Database;

// Partner numbers: "C" followed by eight digits from 0 to 8, not yet used by any row.
class PartnerNumbers {
public:
    static constexpr int TypedLength = 8;

    // Throws DbError.
    static QString generate(Database &db);
    static bool taken(Database &db, const QString &number);
};

} // namespace ledgora

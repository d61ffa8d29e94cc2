#pragma once

#include <QString>
#include <random>
#include <vector>

namespace ledgora {
class Database;
}

namespace ledgora::bench {

// Partner groups and partners for generated books, added with the columns the partner window writes.
class BenchPartners {
public:
    struct Partner {
        qint64 id = 0;
        QString name;
        qint64 j = 0; // running sums of the partner ledger, in fen
        qint64 d = 0;
    };

    // Adds eleven groups under the two fixed categories and `count` partners spread over them.
    static std::vector<Partner> create(Database &db, int count, const QString &createdOn,
                                       std::mt19937_64 &rng);
};

} // namespace ledgora::bench

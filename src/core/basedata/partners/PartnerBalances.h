#pragma once

#include <QHash>
#include <QString>

namespace ledgora {

class Database;

// A partner's balance: the sum of `j` less the sum of `d` over its rows of the partner ledger
// `customer_lsz_wlfx` (positive: receivable, negative: payable), in fen.
class PartnerBalances {
public:
    // Every partner whose balance is not zero, by partner id, in one grouped pass. Throws DbError.
    static QHash<qint64, qint64> nonZero(Database &db);
    // The balances of the partners directly in one group (`parentKey` "mother" for the top level).
    static QHash<qint64, qint64> inGroup(Database &db, const QString &parentKey);
};

} // namespace ledgora

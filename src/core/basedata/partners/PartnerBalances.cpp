/*
 * Computes partner balances from customer_lsz_wlfx with grouped SQL and turns the result rows into
 * a hash keyed by numeric partner id.
 */
#include "PartnerBalances.h"

#include "db/Database.h"

namespace ledgora {

namespace {

QHash<qint64, qint64> byPartner(const std::vector<QVariantMap> &rows) {
    QHash<qint64, qint64> balances;
    for (const QVariantMap &row : rows) {
        bool numeric = false;
        // wldwid is read as text and trimmed; a row whose id is not a number is dropped, and texts
        // that trim to the same number add into one entry.
        const qint64 id = row.value(QStringLiteral("wldwid")).toString().trimmed().toLongLong(&numeric);
        if (numeric)
            balances[id] += row.value(QStringLiteral("balance")).toLongLong();
    }
    return balances;
}

} // namespace

// Reversed rows and their compensating rows cancel each other, so every row counts and the
// (wldwid, j, d) index covers the whole pass.
QHash<qint64, qint64> PartnerBalances::nonZero(Database &db) {
    QHash<qint64, qint64> balances =
        byPartner(db.rows(QStringLiteral("SELECT wldwid, SUM(j) - SUM(d) AS balance FROM customer_lsz_wlfx "
                                         "GROUP BY wldwid HAVING SUM(j) <> SUM(d)")));
    // Entries that byPartner's merging brought to 0, such as "5" and " 5" with opposite sums, are
    // dropped here.
    balances.removeIf([](const auto &entry) { return entry.value() == 0; });
    return balances;
}

// Unlike nonZero, zero balances stay in; partners with no ledger rows are absent. Only 'det' rows
// directly under `parentKey` count, their ids compared as text.
QHash<qint64, qint64> PartnerBalances::inGroup(Database &db, const QString &parentKey) {
    return byPartner(
        db.rows(QStringLiteral("SELECT wldwid, SUM(j) - SUM(d) AS balance FROM customer_lsz_wlfx "
                               "WHERE wldwid IN (SELECT CAST(id AS TEXT) FROM customer_wldw "
                               "WHERE parentid=? AND pro='det') GROUP BY wldwid"),
                {parentKey}));
}

} // namespace ledgora

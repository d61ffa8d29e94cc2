#pragma once

#include "reports/DateRange.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace ledgora {

class Database;

// The sums a month-end's statements are built from: every category's sum of the period and of the
// business year up to the period's end (reversed rows and their compensating rows left out), and every
// partner's balance at the period's end. Each month-end keeps its year sums and balances
// (`customer_yjsums`), so the next one adds its own period to them instead of reading the whole year
// again: rows dated in a settled month never change.
class ClosingSums {
public:
    QHash<QString, qint64> periodCategories; // category id → sum of the period
    QHash<QString, qint64> yearCategories;   // category id → sum of the business year through its end
    QHash<QString, qint64> partners;         // partner id → debits less credits through its end

    // The sums of `period`: from those the month-end before it kept, when it ended the day before the
    // period, else from the whole ledgers. Throws DbError.
    static ClosingSums of(Database &db, const DateRange &period);

    // Every category's sum from `from` (from the first row when invalid) to `through`. Throws DbError.
    static QHash<QString, qint64> categorySums(Database &db, const QDate &from, const QDate &through);

    // Keeps the year sums and balances for the month-end ending on `end`. Throws DbError.
    void keep(Database &db, const QDate &end) const;
    // What month-ends ending on or after `start` kept goes (an undo opens the days from `start` again).
    // Throws DbError.
    static void forgetFrom(Database &db, const QDate &start);
    // Everything kept goes (the year-end empties the ledgers they sum). Throws DbError.
    static void forgetAll(Database &db);

private:
    static std::optional<ClosingSums> kept(Database &db, const QDate &end);
};

} // namespace ledgora

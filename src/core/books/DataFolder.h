#pragma once

#include "db/Outcome.h"

#include <QString>

namespace ledgora {

class Config;
class Database;

// Lays out and checks the books' data folder (`data/` in the program folder).
class DataFolder {
public:
    using Result = Outcome;

    // Runs the template (every table, the fixed rows, the settings keys) on an empty database
    // and gives the super user the configured default password.
    static void applyTemplate(Database &db, const Config &config);
    // Only the tables and indexes of the books, at the current layout version, without any rows.
    static void applyLayout(Database &db);

    // Creates `home/data` with data.dat, sdata.dat, interface.rez and misc.rez (for books on a server,
    // which `initServer` lays out, only the two .rez files). Everything is built in a scratch folder first
    // and moved into place at the end, so a failure leaves nothing behind. Refuses when `home/data`
    // already exists.
    static Result create(const QString &home, const Config &config);

    // Lays out fresh books in the empty server database that `config` names, in one transaction.
    // Refuses a database that already holds tables (books or anything else).
    static Result initServer(const Config &config);

    static const QString AlreadyHoldsBooksMessage;
    static const QString DatabaseNotEmptyMessage; // %1: where
};

} // namespace ledgora

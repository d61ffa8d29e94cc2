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

    // Creates `home/data` with data.dat, sdata.dat, interface.rez and misc.rez. Everything is built
    // in a scratch folder first and moved into place at the end, so a failure leaves nothing behind.
    // Refuses when `home/data` already exists.
    static Result create(const QString &home, const Config &config);

    static const QString AlreadyHoldsBooksMessage;
};

} // namespace ledgora

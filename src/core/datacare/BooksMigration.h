#pragma once

#include "db/Outcome.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace ledgora {

class Config;
class Database;

// Copies whole books from one engine to the other: the file books into an empty server database, or
// server books into the fresh books of a new program folder. One transaction on the target: a failure
// leaves it as it was. Afterwards every table's row count and every cash, bank and partner balance is
// compared with the source's; a difference rolls the copy back.
class BooksMigration {
public:
    struct Result : Outcome {
        std::vector<std::pair<QString, qint64>> tables; // each table copied, with its rows
        qint64 rows = 0;
        QString cash;        // the kept cash balance, as the books write it
        QString bank;        // the kept bank balance
        qint64 partners = 0; // partners whose balance was compared
    };
    // Called with the percentage of rows copied so far.
    using Progress = std::function<void(int)>;

    static const QString TargetNotEmptyText; // %1: where
    static const QString MismatchText;       // %1: what differs

    // `to` is an empty database, or books just made from the template (their rows are replaced).
    static Result copy(Database &from, Database &to, const Progress &progress = {});

    // Into the server database `url` names, which must hold no tables.
    static Result intoServer(Database &from, const QString &url, const QString &password,
                             const Progress &progress = {});
    // Into the file books of a new program folder `home` (refused where `home` holds a data folder); a
    // failed copy leaves no data folder behind.
    static Result intoFolder(Database &from, const QString &home, const Config &config,
                             const Progress &progress = {});
};

} // namespace ledgora

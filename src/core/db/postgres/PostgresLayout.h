#pragma once

#include <QString>

namespace ledgora {

// The books' layout text (written for the file engine: INTEGER, REAL, TEXT, INTEGER PRIMARY KEY
// AUTOINCREMENT) as the server makes it, so one description of every table serves both engines:
// - integers are bigint (money is integer fen), reals double precision;
// - text compares and sorts by code point (collation "C"), as it does in the file;
// - an autonumber key is an identity column;
// - every table gets `rowid` last, an identity column in the order rows were added, which the file
//   engine has of its own (the row key); the engine leaves it out of a table's columns.
class PostgresLayout {
public:
    static QString render(const QString &sql);

    // The hidden row key of every table.
    static const QString RowKey;

    // The server folds unquoted ASCII letters to lower case. A name of the books' layout written with
    // capitals ("Temployee", "FSerialNo") as the layout writes it; any other name as it is.
    static QString asWritten(const QString &folded);
};

} // namespace ledgora

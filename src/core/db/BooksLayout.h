#pragma once

#include <QString>

namespace ledgora {

class Database;

// The layout version of the main books and the ordered steps that bring books of an older layout up to it.
// The version lives in the table `schema_version`, which every engine can keep; SQLite's
// `PRAGMA user_version` carries it as well, since programs built before the table read only that and must
// still refuse books newer than themselves.
class BooksLayout {
public:
    static const int Current;
    static const QString NewerBooksText;

    // Marks books just made from the template as being of the current layout.
    static void stamp(Database &db);

    // The layout version of the books: `schema_version`, or for books older than that table the engine's
    // own stamp.
    static int version(Database &db);

    // Runs, in order and each in a transaction of its own, every step the books still lack. A step that
    // cannot run yet rolls back and stops the upgrade: the books stay usable at the version before it, it
    // runs again at the next opening, and the returned text says why (empty when the books are current).
    // Books of a newer layout are left untouched: throws DbError with NewerBooksText.
    static QString upgrade(Database &db);

    // Why the unique number index is not there yet: the numbers carried by more than one voucher.
    static QString duplicateNumbersText(const QStringList &numbers);
};

} // namespace ledgora

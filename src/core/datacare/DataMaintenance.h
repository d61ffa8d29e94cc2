#pragma once

#include "db/Outcome.h"

#include <QString>

namespace ledgora {

class Books;
class Database;

// The maintenance of the main books: the file checked for damage, then rewritten into the least
// space it needs. Server books are checked by the books' own rules (the server keeps its pages itself),
// then vacuumed and analysed.
class DataMaintenance {
public:
    static const QString DoneMessage;
    static const QString FailedMessage;

    // What the engine's check of every page and record finds wrong (on a server: a money account's kept
    // balance that is not its ledger's, a number carried by two vouchers); empty when sound. Throws DbError.
    static QString damage(Database &db);
    // Checks, then compacts. A damaged file is reported, never called maintained.
    static Outcome run(Books &books);
};

} // namespace ledgora

#pragma once

#include "db/Outcome.h"

#include <QString>

namespace ledgora {

class Books;
class Database;

// The maintenance of the main books: the file checked for damage, then rewritten into the least
// space it needs.
class DataMaintenance {
public:
    static const QString DoneMessage;
    static const QString FailedMessage;

    // What the engine's check of every page and record finds wrong; empty when the file is sound.
    // Throws DbError.
    static QString damage(Database &db);
    // Checks, then compacts. A damaged file is reported, never called maintained.
    static Outcome run(Books &books);
};

} // namespace ledgora

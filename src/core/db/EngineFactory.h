#pragma once

#include "Database.h"
#include "DatabaseEngine.h"

#include <QString>
#include <memory>

namespace ledgora {

class Config;

// Which engine keeps the books, as the configuration says: the PostgreSQL server's database that
// `database/url` names, or without one the SQLCipher file.
class EngineFactory {
public:
    static bool onServer(const Config &config);

    // Opens the engine: the server's database with `database/password`, or the file `file` with the books'
    // key (made by Mode::Create; on the server the database is there already). Throws DbError.
    static std::unique_ptr<DatabaseEngine> open(const Config &config, const QString &file,
                                                Database::Mode mode = Database::Mode::OpenExisting);
};

} // namespace ledgora

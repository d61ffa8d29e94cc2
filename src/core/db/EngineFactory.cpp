/*
 * Chooses the engine from the configuration: a non-empty database URL selects the PostgreSQL
 * server, otherwise the SQLCipher file is used.
 */
#include "EngineFactory.h"

#include "platform/Config.h"
#include "postgres/PostgresDatabase.h"
#include "sqlcipher/SqlCipherDatabase.h"

namespace ledgora {

bool EngineFactory::onServer(const Config &config) {
    return !config.databaseUrl().isEmpty();
}

std::unique_ptr<DatabaseEngine> EngineFactory::open(const Config &config, const QString &file,
                                                    Database::Mode mode) {
    if (onServer(config))
        return std::make_unique<PostgresDatabase>(config.databaseUrl(), config.databasePassword());
    // Only the file engine takes the mode; Create lets it make the file.
    return std::make_unique<SqlCipherDatabase>(file, config.databaseKey(), mode == Database::Mode::Create);
}

} // namespace ledgora

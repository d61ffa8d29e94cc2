#include "SqlCipherDatabase.h"
#include "db/Database.h"

namespace ledgora {

// Books in a local file are SQLCipher books; the engine depends on the database layer, not the
// other way round.
Database::Database(const QString &path, const QByteArray &key, Mode mode)
    : m_engine(std::make_unique<SqlCipherDatabase>(path, key, mode == Mode::Create)) {}

} // namespace ledgora

#include "EngineCodes.h"

#include "DbError.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace ledgora {

bool EngineCodes::isUniqueViolation(const DbError &error) {
    return error.code() == SQLITE_CONSTRAINT_UNIQUE;
}

} // namespace ledgora

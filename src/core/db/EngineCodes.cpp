#include "EngineCodes.h"

#include "DbError.h"

namespace ledgora {

bool EngineCodes::isUniqueViolation(const DbError &error) {
    return error.kind() == DbError::Kind::UniqueViolation;
}

} // namespace ledgora

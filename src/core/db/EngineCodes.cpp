/*
 * Sorts a DbError by the kind the engine layer gave it, and treats deadlocks and serialization
 * failures alike as concurrent writes.
 */
#include "EngineCodes.h"

#include "DbError.h"

namespace ledgora {

bool EngineCodes::isUniqueViolation(const DbError &error) {
    return error.kind() == DbError::Kind::UniqueViolation;
}

bool EngineCodes::isConnectionLost(const DbError &error) {
    return error.kind() == DbError::Kind::ConnectionLost;
}

bool EngineCodes::isConcurrentWrite(const DbError &error) {
    return error.kind() == DbError::Kind::Deadlock || error.kind() == DbError::Kind::SerializationFailure;
}

} // namespace ledgora

#pragma once

namespace ledgora {

class DbError;

// What an engine error means to the program.
class EngineCodes {
public:
    // The statement would have repeated a value a unique index allows once.
    static bool isUniqueViolation(const DbError &error);
    // The connection to the database server broke; an open transaction is gone with it.
    static bool isConnectionLost(const DbError &error);
    // Another writer got in the way (a deadlock or a serialization failure); nothing was written, and the
    // same operation may succeed when tried again.
    static bool isConcurrentWrite(const DbError &error);
};

} // namespace ledgora

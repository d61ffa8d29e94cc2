#pragma once

namespace ledgora {

class DbError;

// What an engine error means to the program.
class EngineCodes {
public:
    // The statement would have repeated a value a unique index allows once.
    static bool isUniqueViolation(const DbError &error);
};

} // namespace ledgora

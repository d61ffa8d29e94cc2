#pragma once

#include "DbError.h"

#include <QString>

namespace ledgora {

// What a core operation came to: done; refused, with the program's own words for why (nothing was
// written); or failed because the database engine did (nothing was written either; the message is
// still the program's words, the engine's own are kept in `detail` for the log).
struct Outcome {
    QString message; // empty when done
    bool engineFailed = false;
    QString detail;

    bool ok() const { return message.isEmpty(); }
    bool refused() const { return !ok() && !engineFailed; }

    static Outcome refusal(const QString &why) {
        Outcome outcome;
        outcome.message = why;
        return outcome;
    }
    static Outcome failure(const DbError &error) {
        Outcome outcome;
        outcome.message = error.message();
        outcome.engineFailed = true;
        outcome.detail = error.detail();
        return outcome;
    }
};

} // namespace ledgora

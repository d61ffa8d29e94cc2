#pragma once

#include "DbError.h"

#include <QString>

namespace ledgora {

// What a core operation came to: done; refused, with the program's own words for why (nothing was
// written); declined at one of its questions, or denied because the user did not prove who they are
// (nothing was written; `message` is the question or the reason); or failed because the database
// engine did (nothing was written either; the message is still the program's words, the engine's own
// are kept in `detail` for the log).
struct Outcome {
    QString message; // empty when done
    bool engineFailed = false;
    bool declined = false; // the person asked said no: a window shows nothing more
    bool denied = false;   // the user's password was not given or not right
    QString detail;

    bool ok() const { return message.isEmpty(); }
    bool refused() const { return !ok() && !engineFailed && !declined && !denied; }

    static Outcome refusal(const QString &why) {
        Outcome outcome;
        outcome.message = why;
        return outcome;
    }
    // `question`: what was asked and not answered yes (ledgora-cli prints it as the reason).
    static Outcome declinedAt(const QString &question) {
        Outcome outcome = refusal(question);
        outcome.declined = true;
        return outcome;
    }
    static Outcome deniedFor(const QString &why) {
        Outcome outcome = refusal(why);
        outcome.denied = true;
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

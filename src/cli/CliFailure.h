#pragma once

#include "db/Outcome.h"

#include <QString>

namespace ledgora::cli {

// Why a command stopped: the dispatcher turns it into the exit code and the output.
struct CliFailure {
    enum class Kind {
        Refused = 1,      // a rule of the books said no: {"error": text} on stdout
        Usage = 2,        // the command line or the JSON is malformed: text on stderr
        Denied = 3,       // the login failed or the user lacks the right: text on stderr
        EngineFailed = 4, // the database engine failed: {"error": text} on stdout
    };

    Kind kind = Kind::Refused;
    QString text;

    int exitCode() const { return static_cast<int>(kind); }
    // Whether the text goes to stdout as {"error": text} (else to stderr).
    bool printsError() const { return kind == Kind::Refused || kind == Kind::EngineFailed; }

    static CliFailure refused(const QString &text) { return {Kind::Refused, text}; }
    static CliFailure usage(const QString &text) { return {Kind::Usage, text}; }
    static CliFailure denied(const QString &text) { return {Kind::Denied, text}; }
    static CliFailure engineFailed(const QString &text) { return {Kind::EngineFailed, text}; }
};

// Returns when the core operation was done; otherwise throws its refusal or its engine failure.
inline void throwUnlessOk(const Outcome &outcome) {
    if (outcome.ok())
        return;
    if (outcome.engineFailed)
        throw CliFailure::engineFailed(outcome.message);
    if (outcome.denied)
        throw CliFailure::denied(outcome.message);
    // A question not answered yes is a refusal whose text is the question.
    throw CliFailure::refused(outcome.message);
}

} // namespace ledgora::cli

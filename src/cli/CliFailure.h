#pragma once

#include <QString>

namespace ledgora::cli {

// Why a command stopped: the dispatcher turns it into the exit code and the output.
struct CliFailure {
    enum class Kind {
        Refused = 1, // a rule of the books said no: {"error": text} on stdout
        Usage = 2,   // the command line or the JSON is malformed: text on stderr
        Denied = 3,  // the login failed or the user lacks the right: text on stderr
    };

    Kind kind = Kind::Refused;
    QString text;

    int exitCode() const { return static_cast<int>(kind); }

    static CliFailure refused(const QString &text) { return {Kind::Refused, text}; }
    static CliFailure usage(const QString &text) { return {Kind::Usage, text}; }
    static CliFailure denied(const QString &text) { return {Kind::Denied, text}; }
};

} // namespace ledgora::cli

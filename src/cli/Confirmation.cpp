/*
 * Builds the Asker that a command passes to workflows: confirmations read the --yes flag, and
 * password checks test the --password text against the session user's password.
 */
#include "Confirmation.h"

#include "CliContext.h"
#include "CommandLine.h"
#include "auth/UserService.h"

namespace ledgora::cli {

Asker commandLineAsker(CliContext &context, const CommandLine &line) {
    Asker ask;
    ask.confirm = [&line](const QString &) { return line.has(YesFlag); };
    ask.authorize = [&context](const QString &operation) {
        if (!context.typedPassword())
            return Outcome::deniedFor(
                QStringLiteral("%1需要验证用户密码，请用 --password 给出。").arg(operation));
        Outcome checked = UserService(context.db())
                              .confirmPassword(context.session().userNumber(), *context.typedPassword());
        // Marks any refusal from the password check as a denial, matching the outcome returned
        // when no password was typed.
        checked.denied = checked.refused();
        return checked;
    };
    return ask;
}

} // namespace ledgora::cli

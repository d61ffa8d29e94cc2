#include "Confirmation.h"

#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "auth/UserService.h"

namespace ledgora::cli {

void requireYes(const CommandLine &line, const QString &question) {
    if (!line.has(YesFlag))
        throw CliFailure::refused(question);
}

void requireTypedPassword(CliContext &context, const QString &operation) {
    if (!context.typedPassword())
        throw CliFailure::denied(QStringLiteral("%1需要验证用户密码，请用 --password 给出。").arg(operation));
    const Outcome password =
        UserService(context.db()).confirmPassword(context.session().userNumber(), *context.typedPassword());
    if (!password.ok())
        throw CliFailure::denied(password.message);
}

} // namespace ledgora::cli

#pragma once

#include <QString>

namespace ledgora::cli {

class CliContext;
class CommandLine;

// The flag that answers a window's question on the command line.
inline const QString YesFlag = QStringLiteral("yes");

// The window's question: --yes answers it; without it the question is the refusal.
void requireYes(const CommandLine &line, const QString &question);
// As the window asks for it again: the user's own password, typed with --password, not the configured
// default; `operation` names what needs it in the denial.
void requireTypedPassword(CliContext &context, const QString &operation);

} // namespace ledgora::cli

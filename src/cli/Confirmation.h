#pragma once

#include "books/Asker.h"

#include <QString>

namespace ledgora::cli {

class CliContext;
class CommandLine;

// The flag that answers a window's question on the command line.
inline const QString YesFlag = QStringLiteral("yes");

// How a command answers a workflow's questions: --yes answers them (without it the question is the
// refusal); the user's own password, typed with --password and not the configured default, answers
// the password window. Both refer to `line` and `context`, which must outlive the answers.
Asker commandLineAsker(CliContext &context, const CommandLine &line);

} // namespace ledgora::cli

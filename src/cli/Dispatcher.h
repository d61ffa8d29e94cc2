#pragma once

#include <QStringList>

namespace ledgora::cli {

// The front of ledgora-cli: the global options, the command table, the help and the exit codes.
class Dispatcher {
public:
    // `arguments` as the process got them, the program name first; returns the exit code.
    static int run(const QStringList &arguments);
    static QString help();
};

} // namespace ledgora::cli

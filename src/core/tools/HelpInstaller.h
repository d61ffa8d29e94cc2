#pragma once

#include <QString>

namespace ledgora {

// Copies the help pages packed with the program (":/help") into `home`/help, leaving pages that
// are already there alone. True when help/index.html exists afterwards.
bool installHelp(const QString &home);

} // namespace ledgora

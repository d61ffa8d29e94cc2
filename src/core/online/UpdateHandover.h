#pragma once

#include <QString>

namespace ledgora {

// Starts the outside updater that a verified update archive brought along.
class UpdateHandover {
public:
    // Starts `folder`/`command` with `folder` as its working folder, only when that file is there.
    static bool start(const QString &folder, const QString &command);
};

} // namespace ledgora

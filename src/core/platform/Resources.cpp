/*
 * Registers the core library's compiled resources exactly once per process.
 */
#include "Resources.h"

#include <QtGlobal>

static void registerCoreResources() {
    Q_INIT_RESOURCE(core);
    Q_INIT_RESOURCE(assets);
    Q_INIT_RESOURCE(help);
}

namespace ledgora {

void initResources() {
    // The comma expression runs the registration during the static's one-time initialisation, so
    // later calls do nothing.
    static const bool done = (registerCoreResources(), true);
    (void)done;
}

} // namespace ledgora

#pragma once

namespace ledgora {

// Registers the resources compiled into the core library (template SQL, skin, pictures).
// A static library's resources are dropped by the linker unless something registers them.
void initResources();

} // namespace ledgora

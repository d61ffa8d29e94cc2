#pragma once

#include <functional>

namespace ledgora {

// Told after each step of a closing operation: steps done so far and their number.
using ClosingProgress = std::function<void(int done, int total)>;

} // namespace ledgora

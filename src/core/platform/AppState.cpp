#include "AppState.h"

namespace ledgora {

// Hands out the one process-wide AppState, created on first call as a function-local static.
AppState &AppState::instance() {
    static AppState state;
    return state;
}

} // namespace ledgora

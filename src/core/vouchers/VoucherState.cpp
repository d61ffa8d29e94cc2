/*
 * Hands out the single shared VoucherState, created on first use.
 */
#include "VoucherState.h"

namespace ledgora {

VoucherState &VoucherState::instance() {
    static VoucherState state;
    return state;
}

} // namespace ledgora

#include "Messenger.h"

#include "DialogMessenger.h"

#include <utility>

namespace ledgora {

namespace {
Messenger *installed = nullptr;
}

Messenger &Messenger::instance() {
    if (installed)
        return *installed;
    return DialogMessenger::shared();
}

Messenger *Messenger::setInstance(Messenger *messenger) {
    return std::exchange(installed, messenger);
}

} // namespace ledgora

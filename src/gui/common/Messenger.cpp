/*
 * Keeps the Messenger the program talks to as a replaceable pointer that falls back to the shared
 * DialogMessenger. It also turns a failed Outcome into a single message.
 */
#include "Messenger.h"

#include "DialogMessenger.h"
#include "db/DbError.h"
#include "db/Outcome.h"

#include <QDebug>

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

void Messenger::showOutcome(const Outcome &outcome) {
    // A question answered no needs no further word.
    if (outcome.ok() || outcome.declined)
        return;
    // Engine failures also go to the debug log with their detail, while the user sees only
    // outcome.message.
    if (outcome.engineFailed)
        qWarning().noquote() << "database error" << outcome.detail;
    message(outcome.message);
}

} // namespace ledgora

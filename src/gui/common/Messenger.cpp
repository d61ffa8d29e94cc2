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

void Messenger::showError(const DbError &error) {
    qWarning().noquote() << "database error" << error.code() << error.detail();
    message(error.message());
}

void Messenger::showOutcome(const Outcome &outcome) {
    if (outcome.ok())
        return;
    if (outcome.engineFailed)
        qWarning().noquote() << "database error" << outcome.detail;
    message(outcome.message);
}

} // namespace ledgora

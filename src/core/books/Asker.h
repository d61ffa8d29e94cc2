#pragma once

#include "db/Outcome.h"

#include <QString>
#include <functional>

namespace ledgora {

// How a workflow asks the person at the keyboard. The window asks in its dialogs; ledgora-cli answers
// from its command line (--yes, --password). The workflow decides when to ask and what a "no" means.
struct Asker {
    // A question that must be answered yes to go on.
    std::function<bool(const QString &question)> confirm;
    // The logged-in user proves who they are before `operation` (e.g. "系统重建"): done, declined
    // (the window's password window was closed; it said what was wrong itself) or denied.
    std::function<Outcome(const QString &operation)> authorize;

    // Nobody to ask is a no.
    bool confirmed(const QString &question) const { return confirm && confirm(question); }
    Outcome authorized(const QString &operation) const {
        return authorize ? authorize(operation) : Outcome::deniedFor(operation);
    }
};

} // namespace ledgora

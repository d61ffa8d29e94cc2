#pragma once

#include "common/Messenger.h"
#include "db/DbError.h"
#include "db/Outcome.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace ledgora {

// The one place where a window meets an engine failure: the step runs, and a DbError it raises is
// shown through the Messenger (the program's words; the engine's own go to the log) instead of
// travelling on. Nothing was written then: the step's transaction rolled back.

// Runs `step`; false when the engine failed (already shown).
template <typename Step> bool guarded(Step &&step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const DbError &error) {
        Messenger::instance().showOutcome(Outcome::failure(error));
        return false;
    }
}

// Runs `step` and hands back what it returned; nothing when the engine failed (already shown).
template <typename Step, typename Value = std::invoke_result_t<Step>>
std::optional<Value> guardedValue(Step &&step) {
    try {
        return std::optional<Value>(std::forward<Step>(step)());
    } catch (const DbError &error) {
        Messenger::instance().showOutcome(Outcome::failure(error));
        return std::nullopt;
    }
}

// Runs `step` for a value the window can do without: nothing when the engine failed, and nothing is
// shown (the window goes on with what it had).
template <typename Step, typename Value = std::invoke_result_t<Step>>
std::optional<Value> quietValue(Step &&step) {
    try {
        return std::optional<Value>(std::forward<Step>(step)());
    } catch (const DbError &) {
        return std::nullopt;
    }
}

// Runs `step` and says how it went, showing nothing: for a window that must first finish what it
// was doing (a progress window) before the failure is shown with shown().
template <typename Step> Outcome attempted(Step &&step) {
    try {
        std::forward<Step>(step)();
        return {};
    } catch (const DbError &error) {
        return Outcome::failure(error);
    }
}

// Shows why an operation did not go through (nothing for one that did); true when it did.
inline bool shown(const Outcome &outcome) {
    Messenger::instance().showOutcome(outcome);
    return outcome.ok();
}

} // namespace ledgora

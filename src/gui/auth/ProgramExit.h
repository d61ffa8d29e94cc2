#pragma once

#include <functional>

namespace ledgora {

// Ends the running program from inside a modal window ("退出程序", a lost user, a failed login after
// a logout). Tests put a recorder in place of the real exit.
class ProgramExit {
public:
    static void request();
    // Returns the handler that was in place; an empty handler restores the real exit.
    static std::function<void()> setHandler(std::function<void()> handler);
};

} // namespace ledgora

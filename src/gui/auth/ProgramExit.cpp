#include "ProgramExit.h"

#include <QCoreApplication>

namespace ledgora {

namespace {
std::function<void()> &handler() {
    static std::function<void()> current;
    return current;
}
} // namespace

void ProgramExit::request() {
    if (handler())
        handler()();
    else
        // Leaves every running event loop, the modal ones included, so the program ends at once.
        QCoreApplication::exit(0);
}

std::function<void()> ProgramExit::setHandler(std::function<void()> replacement) {
    std::function<void()> previous = handler();
    handler() = std::move(replacement);
    return previous;
}

} // namespace ledgora

#pragma once

#include <functional>
#include <memory>

class QPrinter;

namespace ledgora {

// The computer's default printer, replaceable so that tests print into a PDF file instead.
class PrinterAccess {
public:
    using Factory = std::function<std::unique_ptr<QPrinter>()>;

    // nullptr when no printer is installed.
    static std::unique_ptr<QPrinter> defaultPrinter();
    // An empty factory goes back to the real default printer.
    static void setFactory(Factory factory);
};

} // namespace ledgora

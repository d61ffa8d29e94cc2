/*
 * Holds one process-wide printer factory; when set it replaces the lookup, otherwise the system
 * default printer is opened at high resolution.
 */
#include "PrinterAccess.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

namespace ledgora {

namespace {

// A function-local static, so the factory exists on first use.
PrinterAccess::Factory &factory() {
    static PrinterAccess::Factory installed;
    return installed;
}

} // namespace

std::unique_ptr<QPrinter> PrinterAccess::defaultPrinter() {
    if (factory())
        return factory()();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void PrinterAccess::setFactory(Factory factory_) {
    factory() = std::move(factory_);
}

} // namespace ledgora

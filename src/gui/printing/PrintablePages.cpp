/*
 * Applies the page layout first and paints only when the device accepts it.
 */
#include "PrintablePages.h"

#include <QPagedPaintDevice>

namespace ledgora {

bool PrintablePages::print(QPagedPaintDevice &device) const {
    if (!device.setPageLayout(pageLayout()))
        return false;
    return paint(device);
}

} // namespace ledgora

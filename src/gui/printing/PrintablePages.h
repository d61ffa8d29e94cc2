#pragma once

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace ledgora {

// Something that paints itself as pages: a voucher or a banded report. It paints onto any paged
// device (a printer, a PDF file, the preview), so tests can print to PDF.
class PrintablePages {
public:
    PrintablePages() = default;
    PrintablePages(const PrintablePages &) = default;
    PrintablePages &operator=(const PrintablePages &) = default;
    virtual ~PrintablePages() = default;

    virtual QPageLayout pageLayout() const = 0;
    // A name for the saved file, without extension.
    virtual QString documentName() const = 0;
    // Paints every page onto a device that already has pageLayout(); false when the device refused.
    virtual bool paint(QPagedPaintDevice &device) const = 0;

    // Gives the device the page layout, then paints.
    bool print(QPagedPaintDevice &device) const;
};

} // namespace ledgora

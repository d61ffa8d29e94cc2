#pragma once

#include "PrintablePages.h"
#include "printing/VoucherPage.h"

#include <utility>

namespace ledgora {

// Paints a voucher print-out: title, header line, the table (its column titles again on every page it
// reaches), the capitals, handler and address lines and the extra lines, on the layout's custom paper.
class VoucherPageRenderer : public PrintablePages {
public:
    explicit VoucherPageRenderer(VoucherPage page) : m_page(std::move(page)) {}

    QPageLayout pageLayout() const override;
    QString documentName() const override;
    bool paint(QPagedPaintDevice &device) const override;

    const VoucherPage &page() const { return m_page; }

private:
    VoucherPage m_page;
};

} // namespace ledgora

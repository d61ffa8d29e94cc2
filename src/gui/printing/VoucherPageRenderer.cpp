/*
 * Lays out a VoucherPage on custom paper and paints it from top to bottom through a PageFlow
 * cursor. pageLayout turns the page's paper size and margins, given in millimetres, into a
 * QPageLayout, raising tiny paper and shrinking oversized margins. paint then draws text bands and
 * a table of boxed cells down the device, and PageFlow decides when to start a new page. Each
 * column's width is a share of the printable width, and the caption row is drawn again at the top
 * of every page the table continues onto.
 */
#include "VoucherPageRenderer.h"

#include "PrintFont.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ledgora {

namespace {

// Each paper side is raised to at least this many millimetres, so a zero or negative size from the
// layout still gives a page.
constexpr double MinimumPaperMm = 20;

// Keeps the place on the page and starts a new page when a band does not fit. A band taller than a
// whole page still goes onto its own page rather than looping forever.
class PageFlow {
public:
    PageFlow(QPagedPaintDevice &device, QPainter &painter)
        : m_device(device), m_painter(painter), m_height(device.height()) {}

    double y() const { return m_y; }
    void advance(double by) { m_y += by; }
    // A band fits if it ends within the page height or if the cursor is at the top. This lets a
    // band taller than the page be placed instead of calling newPage again and again.
    bool fits(double height) const { return m_y == 0 || m_y + height <= m_height; }
    void ensure(double height) {
        if (!fits(height))
            newPage();
    }
    void newPage() {
        m_device.newPage();
        m_y = 0;
    }
    QPainter &painter() { return m_painter; }

private:
    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    // This is the device height in device pixels, read once when the flow is built. y and all band
    // heights use the same unit.
    double m_height;
    double m_y = 0;
};

double pixelsPerMm(const QPagedPaintDevice &device) {
    return device.logicalDpiY() / 25.4;
}

// Measures the wrapped height in a box 1e6 pixels tall, so the text never runs out of room. It
// then breaks the page if needed, draws, and advances by that height plus gapAfter. Empty text
// takes no space and adds no gap.
void textBand(PageFlow &flow, const QString &text, const QFont &font, Qt::Alignment alignment, double width,
              double gapAfter) {
    if (text.isEmpty())
        return;
    QPainter &painter = flow.painter();
    painter.setFont(font);
    const int flags = int(alignment) | Qt::TextWordWrap;
    const QRectF needed = painter.boundingRect(QRectF(0, 0, width, 1e6), flags, text);
    flow.ensure(needed.height());
    painter.drawText(QRectF(0, flow.y(), width, needed.height()), flags, text);
    flow.advance(needed.height() + gapAfter);
}

} // namespace

QPageLayout VoucherPageRenderer::pageLayout() const {
    const QSizeF paper(qMax(m_page.paperWidth, MinimumPaperMm), qMax(m_page.paperHeight, MinimumPaperMm));
    const QPageSize size(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // Margins that leave no room are cut down to what the paper allows.
    const double horizontal = qMax(0.0, m_page.leftMargin) + qMax(0.0, m_page.rightMargin);
    const double vertical = qMax(0.0, m_page.topMargin) + qMax(0.0, m_page.bottomMargin);
    // If the two margins together exceed 80% of the side, both are scaled down in proportion to
    // exactly 80%. For example, on 100 mm paper with 60 + 40 mm margins the scale is 0.8, giving
    // 48 + 32 mm and leaving 20 mm to print on.
    const double hScale = horizontal > paper.width() * 0.8 ? paper.width() * 0.8 / horizontal : 1.0;
    const double vScale = vertical > paper.height() * 0.8 ? paper.height() * 0.8 / vertical : 1.0;
    const QMarginsF margins(qMax(0.0, m_page.leftMargin) * hScale, qMax(0.0, m_page.topMargin) * vScale,
                            qMax(0.0, m_page.rightMargin) * hScale, qMax(0.0, m_page.bottomMargin) * vScale);
    // A page size may come back turned upright; the orientation turns it to the paper as set.
    const bool turned = qAbs(size.size(QPageSize::Millimeter).width() - paper.width()) > 0.5;
    // Landscape is chosen only when the returned page width differs from the requested width by
    // more than 0.5 mm.
    return QPageLayout(size, turned ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

QString VoucherPageRenderer::documentName() const {
    return m_page.title;
}

bool VoucherPageRenderer::paint(QPagedPaintDevice &device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    PageFlow flow(device, painter);
    // mm and width are in device pixels. Every gap and the pen width below is given in millimetres
    // and multiplied by mm.
    const double mm = pixelsPerMm(device);
    const double width = device.width();

    const VoucherPage::Font &title = m_page.titleFont;
    const QFont detail = PrintFont::make(m_page.detailFont.family, m_page.detailFont.pointSize);
    textBand(flow, m_page.title, PrintFont::make(title.family, title.pointSize, title.bold), Qt::AlignHCenter,
             width, 3 * mm);
    textBand(flow, m_page.headerLine, detail, Qt::AlignLeft, width, 1.5 * mm);

    // Each column counts as at least one share. For example, widths 2, 0 and 3 give 6 shares, so
    // the middle column gets one sixth of the page width.
    int shares = 0;
    for (const VoucherPage::Column &column : m_page.columns)
        shares += qMax(1, column.width);
    // Each row is 1.6 times the detail font's line height as measured on this device.
    const double rowHeight = QFontMetricsF(detail, &device).height() * 1.6;
    const double padding = 1.2 * mm;
    painter.setPen(QPen(Qt::black, 0.25 * mm));

    // Draws one row from left to right. Each cell gets a box, 1.2 mm of side padding, vertical
    // centring, and an ellipsis when its text is too wide. Missing cells are left blank, and cells
    // beyond the column count are ignored. Every call here passes false for bold.
    auto drawRow = [&](const QStringList &cells, bool bold) {
        QFont font = detail;
        font.setBold(bold);
        painter.setFont(font);
        const QFontMetricsF metrics(font, &device);
        double x = 0;
        for (size_t i = 0; i < m_page.columns.size(); ++i) {
            const VoucherPage::Column &column = m_page.columns[i];
            const double cellWidth = width * qMax(1, column.width) / shares;
            const QRectF cell(x, flow.y(), cellWidth, rowHeight);
            painter.drawRect(cell);
            const QString text = i < size_t(cells.size()) ? cells[int(i)] : QString();
            const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
            painter.drawText(inner, int(column.alignment | Qt::AlignVCenter),
                             metrics.elidedText(text, Qt::ElideRight, inner.width()));
            x += cellWidth;
        }
        flow.advance(rowHeight);
    };
    QStringList captions;
    for (const VoucherPage::Column &column : m_page.columns)
        captions << column.caption;

    if (!m_page.columns.empty()) {
        // Reserves room for the caption row plus one data row, so the captions never sit alone at
        // the foot of a page.
        flow.ensure(2 * rowHeight);
        drawRow(captions, false);
        for (const QStringList &row : m_page.rows) {
            // Pages break only between rows, and each new page starts with the caption row again.
            if (!flow.fits(rowHeight)) {
                flow.newPage();
                drawRow(captions, false);
            }
            drawRow(row, false);
        }
        flow.advance(2 * mm);
    }

    // textBand skips any of these lines that are empty.
    for (const QString &line : {m_page.capitalsLine, m_page.handlerLine, m_page.addressLine})
        textBand(flow, line, detail, Qt::AlignLeft, width, 1.5 * mm);
    for (const QString &line : m_page.extraLines)
        textBand(flow, line, detail, Qt::AlignLeft, width, 1 * mm);
    return painter.end();
}

} // namespace ledgora

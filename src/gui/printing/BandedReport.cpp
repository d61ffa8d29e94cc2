/*
 * Lays out and paints a banded report on a paged device. metrics derives the millimetre scale,
 * band heights and rows per page from the device resolution and the fonts. pageCount and paint
 * divide the rows by that same count, so they agree on the number of pages. paint draws the header
 * band on each page, then that page's share of the rows, then the footer with the page number.
 */
#include "BandedReport.h"

#include "PrintFont.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace ledgora {

namespace {

// Applied to all four sides in pageLayout.
constexpr double LetterMarginMm = 6.35;
// PrintFont::make maps this name to an installed CJK family.
const QString ReportFont = QStringLiteral("宋体");

QFont titleFont() {
    return PrintFont::make(ReportFont, 16, true);
}
QFont textFont() {
    return PrintFont::make(ReportFont, 10);
}
QFont columnFont() {
    return PrintFont::make(ReportFont, 10, true);
}

} // namespace

// All lengths are in device units; mm is the number of device units in one millimetre.
struct BandedReport::Metrics {
    double mm = 1;
    double width = 0;
    double height = 0;
    double titleHeight = 0;
    double lineHeight = 0;
    double rowHeight = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    int rowsPerPage = 1;
};

BandedReport::Metrics BandedReport::metrics(const QPagedPaintDevice &device) const {
    Metrics m;
    const QPaintDevice *paintDevice = &device;
    // For example, 1200 dpi gives 1200 / 25.4 ≈ 47.2 units per millimetre.
    m.mm = device.logicalDpiY() / 25.4;
    m.width = device.width();
    m.height = device.height();
    m.titleHeight = QFontMetricsF(titleFont(), paintDevice).height();
    m.lineHeight = QFontMetricsF(textFont(), paintDevice).height();
    m.rowHeight = m.lineHeight * 1.35;
    // Each term matches a y step in paint: title, gap, gap after the rule, caption line, gap,
    // column-title row, gap. A change to one needs the same change to the other.
    m.headerHeight = m.titleHeight + 2 * m.mm + 2 * m.mm + m.lineHeight + 1.5 * m.mm + m.rowHeight + 1 * m.mm;
    m.footerHeight = 1 * m.mm + m.lineHeight + 1 * m.mm;
    // At least one row per page, even when the bands fill the page; for example, height 10000,
    // header 800, footer 300 and row height 100 give 89 rows.
    m.rowsPerPage = qMax(1, int((m.height - m.headerHeight - m.footerHeight) / m.rowHeight));
    return m;
}

int BandedReport::pageCount(const QPagedPaintDevice &device) const {
    const int perPage = metrics(device).rowsPerPage;
    // Ceiling division, so zero rows still give one page.
    return qMax(1, (rowCount() + perPage - 1) / perPage);
}

QPageLayout BandedReport::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(LetterMarginMm, LetterMarginMm, LetterMarginMm, LetterMarginMm),
                       QPageLayout::Millimeter);
}

bool BandedReport::paint(QPagedPaintDevice &device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const Metrics m = metrics(device);
    const QPen rule(Qt::black, 0.3 * m.mm);
    const QPen thinRule(QColor(160, 160, 160), 0.15 * m.mm);
    const double padding = 1.5 * m.mm;

    int shares = 0;
    // Widths below 1 count as 1, both here and in each cell, so a zero width cannot divide by
    // zero.
    for (const Column &column : m_columns)
        shares += qMax(1, column.width);
    auto drawCells = [&](const QStringList &cells, double y, const QFont &font) {
        painter.setFont(font);
        const QFontMetricsF fm(font, &device);
        double x = 0;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const double cellWidth = m.width * qMax(1, m_columns[i].width) / shares;
            const QRectF inner(x + padding, y, cellWidth - 2 * padding, m.rowHeight);
            // Missing cells print blank, and cells beyond the columns are dropped.
            const QString text = i < size_t(cells.size()) ? cells[int(i)] : QString();
            // Text too wide for its cell is cut with an ellipsis, never wrapped.
            painter.drawText(inner, int(m_columns[i].alignment | Qt::AlignVCenter),
                             fm.elidedText(text, Qt::ElideRight, inner.width()));
            x += cellWidth;
        }
    };
    QStringList columnTitles;
    for (const Column &column : m_columns)
        columnTitles << column.title;

    const int pages = qMax(1, (rowCount() + m.rowsPerPage - 1) / m.rowsPerPage);
    for (int page = 0; page < pages; ++page) {
        // Every page except the first starts with newPage.
        if (page > 0)
            device.newPage();
        double y = 0;
        painter.setPen(Qt::black);
        painter.setFont(titleFont());
        painter.drawText(QRectF(0, y, m.width, m.titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, m_title);
        y += m.titleHeight + 2 * m.mm;
        painter.setPen(rule);
        painter.drawLine(QPointF(0, y), QPointF(m.width, y));
        y += 2 * m.mm;
        painter.setFont(textFont());
        painter.drawText(QRectF(0, y, m.width, m.lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         m_captions.join(QStringLiteral("    ")));
        y += m.lineHeight + 1.5 * m.mm;
        drawCells(columnTitles, y, columnFont());
        y += m.rowHeight;
        painter.drawLine(QPointF(0, y), QPointF(m.width, y));
        y += 1 * m.mm;

        const int first = page * m.rowsPerPage;
        const int last = qMin(rowCount(), first + m.rowsPerPage);
        for (int index = first; index < last; ++index) {
            const Row &row = m_rows[size_t(index)];
            // The pen colour marks red rows and is set again for every row, so the thin rule's pen
            // does not carry over.
            painter.setPen(row.red ? QColor(Qt::red) : QColor(Qt::black));
            drawCells(row.cells, y, textFont());
            y += m.rowHeight;
            if (m_ruleUnderRows) {
                painter.setPen(thinRule);
                painter.drawLine(QPointF(0, y), QPointF(m.width, y));
            }
        }

        // The footer sits at the bottom of the page, however many rows the page holds.
        const double footerTop = m.height - m.footerHeight;
        painter.setPen(rule);
        painter.drawLine(QPointF(0, footerTop), QPointF(m.width, footerTop));
        painter.setPen(Qt::black);
        painter.setFont(textFont());
        const QRectF footerLine(0, footerTop + 1 * m.mm, m.width, m.lineHeight);
        painter.drawText(footerLine, Qt::AlignLeft | Qt::AlignVCenter,
                         m_footerCaptions.join(QStringLiteral("    ")));
        // The page number is right-aligned on the footer captions' line and counts from 1.
        painter.drawText(footerLine, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("页数：%1").arg(page + 1));
    }
    return painter.end();
}

} // namespace ledgora

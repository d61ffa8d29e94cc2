/*
 * Replaces a table's own header with a splitter of caption labels. It keeps the table's column
 * widths following the panels whenever a handle moves, the splitter is resized or widths are set.
 */
#include "HeaderPanels.h"

#include "common/Look.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace ledgora {

HeaderPanels::HeaderPanels(const QStringList &captions, QTableView *grid, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), m_grid(grid) {
    setObjectName(QStringLiteral("pnl_headers"));
    setChildrenCollapsible(false);
    setHandleWidth(1);
    for (const QString &caption : captions) {
        QLabel *panel = look::headerCell(caption, this);
        panel->setMinimumWidth(MinimumWidth);
        addWidget(panel);
    }
    // The last panel takes the extra width when the splitter grows.
    setStretchFactor(static_cast<int>(captions.size()) - 1, 1);
    m_grid->horizontalHeader()->hide();
    connect(this, &QSplitter::splitterMoved, this, &HeaderPanels::syncColumns);
}

void HeaderPanels::setWidths(const QList<int> &widths) {
    setSizes(widths);
    syncColumns();
}

void HeaderPanels::syncColumns() {
    const QList<int> widths = sizes();
    const int last = static_cast<int>(widths.size()) - 1;
    for (int column = 0; column <= last; ++column) {
        const int width = qMax(MinimumWidth, widths.at(column));
        // The panels' one-pixel handles belong to the column on their left.
        const int handle = column < last ? handleWidth() : 0;
        // Example with the one-pixel handles set above and three panels of 100, 150 and 200, all
        // above MinimumWidth: the columns get 99, 151 and 180.
        m_grid->setColumnWidth(column, column == 0      ? width + handle - 2
                                       : column == last ? width - 20
                                                        : width + handle);
    }
}

void HeaderPanels::resizeEvent(QResizeEvent *event) {
    QSplitter::resizeEvent(event);
    syncColumns();
}

} // namespace ledgora

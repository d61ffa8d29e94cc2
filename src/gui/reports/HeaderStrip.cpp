/*
 * Replaces a QTableView's horizontal header with a row of labels in a QSplitter and keeps the
 * grid's column widths following the splitter panels. The panels are first sized by their shares
 * when the splitter gets its first real width, unless setPanelWidths has already sized them. After
 * that, a handle drag, a resize of the splitter or grid, or showing the strip calls syncColumns.
 * Columns sync only once attach has supplied the grid.
 */
#include "HeaderStrip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace ledgora {

namespace {

// The handle width in pixels. It is also subtracted from the room before that room is divided by
// shares.
constexpr int HandleWidth = 3;
constexpr int StripHeight = 24;

} // namespace

HeaderStrip::HeaderStrip(const QStringList &captions, const QList<int> &shares, QWidget *parent)
    : QWidget(parent), m_splitter(new QSplitter(Qt::Horizontal, this)), m_shares(shares) {
    setObjectName(QStringLiteral("headerStrip"));
    setFixedHeight(StripHeight);
    m_splitter->setHandleWidth(HandleWidth);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("QLabel { color: rgb(16, 37, 127); padding-left: 4px;"
                                             " background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
                                             " stop: 0 rgb(250, 252, 255), stop: 1 rgb(218, 233, 250));"
                                             " border: 1px solid rgb(182, 206, 232); }"
                                             "QSplitter::handle { background-color: rgb(182, 206, 232); }"));
    for (int i = 0; i < captions.size(); ++i) {
        auto *panel = new QLabel(captions.at(i), m_splitter);
        panel->setObjectName(QStringLiteral("hdr_%1").arg(i));
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Each panel takes the minimum in force when it is created. setMinimumPanelWidth applies a
        // later minimum to all panels.
        panel->setMinimumWidth(m_minimum);
        m_splitter->addWidget(panel);
        // A missing share counts as 1.
        m_splitter->setStretchFactor(i, m_shares.value(i, 1));
        m_panels.append(panel);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    m_splitter->installEventFilter(this);
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { syncColumns(); });
}

void HeaderStrip::attach(QTableView *grid) {
    m_grid = grid;
    grid->horizontalHeader()->hide();
    // A minimum section size of 1 keeps the header from holding back the widths that syncColumns
    // sets, which can go down to m_minimum.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->installEventFilter(this);
    syncColumns();
}

void HeaderStrip::setMinimumPanelWidth(int width) {
    m_minimum = width;
    for (QLabel *panel : std::as_const(m_panels))
        panel->setMinimumWidth(width);
}

void HeaderStrip::setPanelWidths(const QList<int> &widths) {
    QList<int> sizes;
    for (int width : widths)
        sizes.append(std::max(width, m_minimum));
    m_splitter->setSizes(sizes);
    m_sized = true;
    syncColumns();
}

bool HeaderStrip::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize) {
        // The share split runs once, on the first resize that gives the splitter a width. For
        // example, at 403 pixels with shares 2, 1 and 1, the room is 397 and the total is 4,
        // giving sizes 198, 99 and 99 after integer division, each at least m_minimum.
        if (watched == m_splitter && !m_sized && m_splitter->width() > 0) {
            const int room = m_splitter->width() - HandleWidth * (int(m_panels.size()) - 1);
            int total = 0;
            for (int i = 0; i < m_panels.size(); ++i)
                total += m_shares.value(i, 1);
            QList<int> sizes;
            for (int i = 0; i < m_panels.size(); ++i)
                sizes.append(std::max(m_minimum, room * m_shares.value(i, 1) / std::max(total, 1)));
            m_splitter->setSizes(sizes);
            m_sized = true;
        }
        // Any resize of the splitter or the grid syncs the columns again.
        syncColumns();
    }
    return QWidget::eventFilter(watched, event);
}

void HeaderStrip::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    syncColumns();
}

// Each column spans from its panel's left edge to the next panel's, so the lines under the splitters
// meet; the last column fills what the grid's viewport has left.
void HeaderStrip::syncColumns() {
    if (!m_grid || m_panels.isEmpty())
        return;
    const int frame = m_grid->frameWidth();
    int used = 0;
    const int last = int(m_panels.size()) - 1;
    for (int i = 0; i < last; ++i) {
        int width = m_panels.at(i + 1)->x() - m_panels.at(i)->x();
        // The first column loses the grid's frame width, because the grid's cells begin inside its
        // frame while the panels begin at the strip's edge.
        if (i == 0)
            width -= frame;
        width = std::max(width, m_minimum);
        m_grid->setColumnWidth(i, width);
        used += width;
    }
    // For example, a 500-pixel viewport with 430 pixels used leaves 70 for the last column, and
    // never less than m_minimum.
    m_grid->setColumnWidth(last, std::max(m_grid->viewport()->width() - used, m_minimum));
}

} // namespace ledgora

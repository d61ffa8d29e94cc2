/*
 * Sets up QTableView as a read-only report grid: single whole-row selection, fixed 20-pixel rows,
 * no row header and a pale selection colour. It also offers cursor helpers that ignore rows
 * outside the model. A per-item delegate keeps each row's own text colour when the row is
 * selected.
 */
#include "ReportGrid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace ledgora {

namespace {

// The selection background used both by the delegate and by the grid's palette.
const QColor SelectedBackground(255, 240, 194);

class RowColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Runs after the base class fills the option, then recolours the highlight. The selected
    // background becomes SelectedBackground, and its text takes the cell's ForegroundRole brush,
    // or black when the model gives none. Both the Active and Inactive groups are set, so a
    // selection looks the same whether or not the grid has focus.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant colour = index.data(Qt::ForegroundRole);
        const QBrush text = colour.isValid() ? colour.value<QBrush>() : QBrush(Qt::black);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setBrush(group, QPalette::Highlight, SelectedBackground);
            option->palette.setBrush(group, QPalette::HighlightedText, text);
        }
    }
};

} // namespace

ReportGrid::ReportGrid(const QString &objectName, QWidget *parent) : QTableView(parent) {
    setObjectName(objectName);
    setItemDelegate(new RowColourDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Fixed sections at RowHeight keep every row 20 pixels tall, whatever it contains.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setHighlightSections(false);
    QPalette colours = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, SelectedBackground);
        colours.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(colours);
}

int ReportGrid::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// A missing model and out-of-range rows are ignored. Column 0 is enough because selection covers
// the whole row. For example, with 5 rows, moveTo(5) and moveTo(-1) do nothing.
void ReportGrid::moveTo(int row) {
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
}

// With an empty model this asks for row -1, which moveTo ignores.
void ReportGrid::moveToLast() {
    if (model())
        moveTo(model()->rowCount() - 1);
}

} // namespace ledgora

/*
 * Item delegate for voucher grids. createEditor tags the editors of the amount column with a
 * dynamic property, and the delegate's event filter later checks that property to apply
 * AmountKeyFilter. The same filter turns a plain Enter into Tab for every editor. paint draws
 * column 0 itself and leaves the other columns to the base delegate.
 */
#include "VoucherGridDelegate.h"

#include "AmountKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace ledgora {

namespace {

// Dynamic property that marks an editor of the amount column; eventFilter reads it back from the
// watched object.
const char *const AmountEditorProperty = "amountEditor";

} // namespace

VoucherGridDelegate::VoucherGridDelegate(int amountColumn, QObject *parent)
    : QStyledItemDelegate(parent), m_amountColumn(amountColumn) {}

QWidget *VoucherGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const {
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The base class may return no editor. Only editors of the amount column are marked.
    if (editor && index.column() == m_amountColumn) {
        editor->setProperty(AmountEditorProperty, true);
        // An input method would type past the key filter.
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    return editor;
}

void VoucherGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const {
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The line number column is too narrow for the style's text margins: draw the number edge to edge.
    QStyleOptionViewItem blank = option;
    // initStyleOption fills the option from the index. Clearing the text lets the style draw the
    // background, selection and focus without the number.
    initStyleOption(&blank, index);
    blank.text.clear();
    const QWidget *view = option.widget;
    // Without a widget in the option, the application style draws the cell.
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, view);
    painter->save();
    painter->setFont(blank.font);
    painter->setPen(blank.palette.color(QPalette::Text));
    // Uses the full cell rect without the style's margins, centred, in the cell's font and text
    // colour.
    painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    painter->restore();
}

bool VoucherGridDelegate::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // The base filter handles Tab by committing the edit and moving to the next cell, so
            // Enter does the same.
            return QStyledItemDelegate::eventFilter(watched, &tab);
        }
        // Refused keys are eaten here, before the amount editor sees them.
        if (watched->property(AmountEditorProperty).toBool() && AmountKeyFilter::refuses(*key))
            return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace ledgora

/*
 * Adjusts each cell's style option before the standard delegate paints it: bold is taken from a
 * model role, and the selection gets a fixed background colour with the cell's own text colour.
 */
#include "ReportRowDelegate.h"

#include <QBrush>

namespace ledgora {

namespace {

const QColor SelectedRow(255, 240, 194);

} // namespace

ReportRowDelegate::ReportRowDelegate(int boldRole, QObject *parent)
    : QStyledItemDelegate(parent), m_boldRole(boldRole) {}

void ReportRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A negative role turns bolding off.
    if (m_boldRole >= 0 && index.data(m_boldRole).toBool())
        option->font.setBold(true);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // When ForegroundRole holds no brush, selected text falls back to black.
    const QColor text =
        foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color() : QColor(Qt::black);
    // These changes go to the option's own palette copy for this cell, so the view's palette stays
    // as it was; the Disabled group is left untouched.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        option->palette.setColor(group, QPalette::Highlight, SelectedRow);
        option->palette.setColor(group, QPalette::HighlightedText, text);
    }
}

} // namespace ledgora

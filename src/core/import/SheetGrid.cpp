#include "SheetGrid.h"

#include <algorithm>

namespace ledgora {

void SheetGrid::set(int row, int column, const QString &text) {
    if (row < 0 || column < 0)
        return;
    if (static_cast<size_t>(row) >= m_rows.size())
        m_rows.resize(static_cast<size_t>(row) + 1);
    QStringList &cells = m_rows[static_cast<size_t>(row)];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

QString SheetGrid::cell(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_rows.size())
        return {};
    const QStringList &cells = m_rows[static_cast<size_t>(row)];
    return column < cells.size() ? cells.at(column) : QString();
}

void SheetGrid::dropTrailingEmptyRows() {
    const auto blank = [](const QStringList &cells) {
        return std::all_of(cells.begin(), cells.end(),
                           [](const QString &text) { return text.trimmed().isEmpty(); });
    };
    while (!m_rows.empty() && blank(m_rows.back()))
        m_rows.pop_back();
}

} // namespace ledgora

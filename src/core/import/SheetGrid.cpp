#include "SheetGrid.h"

#include "SheetError.h"

#include <algorithm>

namespace ledgora {

namespace {

// A held cell and the heap block of its text, besides the text's characters.
constexpr qint64 CellCost = 64;

bool before(int row, int column, int otherRow, int otherColumn) {
    return row < otherRow || (row == otherRow && column < otherColumn);
}

} // namespace

void SheetGrid::set(int row, int column, const QString &text) {
    if (row < 0 || column < 0 || row >= MaxRows || column >= MaxColumns)
        throw SheetError(SheetError::BeyondLimits);
    if (text.size() > MaxCellLength)
        throw SheetError(SheetError::CellTooLong);
    m_rowCount = std::max(m_rowCount, row + 1);
    if (text.isEmpty())
        return; // reads as empty all the same, and a row of empty cells costs nothing
    hold(text);
    // Readers go row by row, left to right; a sheet that does not is sorted once when read.
    if (!m_cells.empty() && !before(m_cells.back().row, m_cells.back().column, row, column))
        m_sorted = false;
    m_cells.push_back({row, column, text});
}

void SheetGrid::append(const QStringList &cells) {
    const int row = m_rowCount;
    if (row >= MaxRows || cells.size() > MaxColumns)
        throw SheetError(SheetError::BeyondLimits);
    for (int c = 0; c < cells.size(); ++c)
        set(row, c, cells.at(c));
    m_rowCount = row + 1;
}

void SheetGrid::hold(const QString &text) {
    m_bytes += CellCost + 2 * static_cast<qint64>(text.size());
    if (m_bytes > MaxBytes)
        throw SheetError(SheetError::TooLarge);
}

const SheetGrid::Cells &SheetGrid::sorted() const {
    if (m_sorted)
        return m_cells;
    std::stable_sort(m_cells.begin(), m_cells.end(),
                     [](const Cell &a, const Cell &b) { return before(a.row, a.column, b.row, b.column); });
    // Of the cells set at one place the last one counts.
    auto kept = m_cells.begin(); // one past the last cell kept
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        const bool samePlace = kept != m_cells.begin() && std::prev(kept)->row == it->row &&
                               std::prev(kept)->column == it->column;
        Cell &target = samePlace ? *std::prev(kept) : *kept++;
        if (&target != &*it)
            target = std::move(*it);
    }
    m_cells.erase(kept, m_cells.end());
    m_sorted = true;
    return m_cells;
}

SheetGrid::Cells::const_iterator SheetGrid::firstOf(int row, int column) const {
    const Cells &cells = sorted();
    return std::lower_bound(cells.begin(), cells.end(), std::make_pair(row, column),
                            [](const Cell &c, const std::pair<int, int> &at) {
                                return before(c.row, c.column, at.first, at.second);
                            });
}

QString SheetGrid::cell(int row, int column) const {
    const auto it = firstOf(row, column);
    return it != m_cells.end() && it->row == row && it->column == column ? it->text : QString();
}

QStringList SheetGrid::row(int row) const {
    QStringList texts;
    for (auto it = firstOf(row, 0); it != m_cells.end() && it->row == row; ++it) {
        while (texts.size() < it->column)
            texts.append(QString());
        texts.append(it->text);
    }
    return texts;
}

void SheetGrid::dropTrailingEmptyRows() {
    sorted();
    const auto lastWithText = std::find_if(m_cells.rbegin(), m_cells.rend(),
                                           [](const Cell &c) { return !c.text.trimmed().isEmpty(); });
    m_rowCount = lastWithText == m_cells.rend() ? 0 : lastWithText->row + 1;
    m_cells.erase(lastWithText.base(), m_cells.end());
}

} // namespace ledgora

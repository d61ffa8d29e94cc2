#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ledgora {

// The cell texts of one worksheet by row and column, both counted from 0 (sheet row 1, column A). A cell
// the sheet does not hold reads as empty text. Only cells with text take memory, so a sheet with one
// cell at its far corner costs one cell.
class SheetGrid {
public:
    // A spreadsheet's own limits: no program that writes sheets goes past them.
    static constexpr int MaxRows = 1'048'576;
    static constexpr int MaxColumns = 16'384;
    static constexpr int MaxCellLength = 32'767;
    // What the cells may take in memory: about four times what the 100,000-row benchmark workbook
    // takes with its shared strings (123 MB).
    static constexpr qint64 MaxBytes = qint64{512} << 20;

    // Throws SheetError for a cell beyond the limits above, or past MaxBytes in all. An empty text
    // leaves the place as it was.
    void set(int row, int column, const QString &text);
    // Appends one whole row below the last one. Throws SheetError as set() does.
    void append(const QStringList &cells);
    // Counts a text held for this sheet outside the grid (a workbook's shared strings and links) against
    // MaxBytes. Throws SheetError past it.
    void hold(const QString &text);

    int rowCount() const { return m_rowCount; }
    QString cell(int row, int column) const;
    // The row's texts up to its last cell that has text.
    QStringList row(int row) const;

    // Drops the rows at the bottom that hold no text at all (the readers see formatted empty rows).
    void dropTrailingEmptyRows();

private:
    struct Cell {
        int row;
        int column;
        QString text;
    };
    using Cells = std::vector<Cell>;

    // The cells sorted by row and column, the last text set for a place kept.
    const Cells &sorted() const;
    Cells::const_iterator firstOf(int row, int column) const;

    mutable Cells m_cells;
    mutable bool m_sorted = true;
    int m_rowCount = 0;
    qint64 m_bytes = 0;
};

} // namespace ledgora

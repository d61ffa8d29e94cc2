#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ledgora {

// The cell texts of one worksheet by row and column, both counted from 0 (sheet row 1, column A). A cell
// the sheet does not hold reads as empty text.
class SheetGrid {
public:
    void set(int row, int column, const QString &text);
    // Appends one whole row below the last one.
    void append(QStringList cells) { m_rows.push_back(std::move(cells)); }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    QString cell(int row, int column) const;
    const QStringList &row(int row) const { return m_rows.at(static_cast<size_t>(row)); }

    // Drops the rows at the bottom that hold no text at all (the readers see formatted empty rows).
    void dropTrailingEmptyRows();

private:
    std::vector<QStringList> m_rows;
};

} // namespace ledgora

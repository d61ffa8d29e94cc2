#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ledgora {

// A month-end statement as it is stored: rows of text cells, each with its colour and whether it is
// bold. Stored as JSON text so the statement viewer can show it again exactly.
class StatementGrid {
public:
    enum class Colour { Black, Green, Red };
    struct Cell {
        QString text;
        Colour colour = Colour::Black;
        bool bold = false;
        bool operator==(const Cell &) const = default;
    };
    using Row = std::vector<Cell>;

    explicit StatementGrid(int columns = 0) : m_columns(columns) {}

    int columns() const { return m_columns; }
    const std::vector<Row> &rows() const { return m_rows; }
    // Appends a row of empty black cells and returns its index.
    int addRow();
    Cell &cell(int row, int column) {
        return m_rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }
    const Cell &cell(int row, int column) const {
        return m_rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }
    void set(int row, int column, const QString &text, Colour colour, bool bold = false);

    QString serialise() const;
    // nullopt for text that is not a stored statement.
    static std::optional<StatementGrid> parse(const QString &text);

private:
    int m_columns = 0;
    std::vector<Row> m_rows;
};

} // namespace ledgora

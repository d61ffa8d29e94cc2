/*
 * Holds a statement grid and turns it into compact JSON and back. The JSON is an object with
 * "columns" and "rows", each row an array of cells with text, a colour name and, only when set,
 * bold. parse rebuilds the grid through addRow and set, so every parsed row has exactly the
 * declared number of cells.
 */
#include "StatementGrid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ledgora {

namespace {

// Black falls through to the final return, which also covers any value outside the enum.
const char *colourName(StatementGrid::Colour colour) {
    switch (colour) {
    case StatementGrid::Colour::Green:
        return "green";
    case StatementGrid::Colour::Red:
        return "red";
    case StatementGrid::Colour::Black:
        break;
    }
    return "black";
}

// Unknown or missing colour names read as black.
StatementGrid::Colour colourOf(const QString &name) {
    if (name == QLatin1String("green"))
        return StatementGrid::Colour::Green;
    if (name == QLatin1String("red"))
        return StatementGrid::Colour::Red;
    return StatementGrid::Colour::Black;
}

} // namespace

int StatementGrid::addRow() {
    // Each new row gets m_columns default cells: empty, black, not bold.
    m_rows.emplace_back(static_cast<size_t>(m_columns));
    return static_cast<int>(m_rows.size()) - 1;
}

void StatementGrid::set(int row, int column, const QString &text, Colour colour, bool bold) {
    // cell() uses at(), so a row or column out of range throws std::out_of_range.
    cell(row, column) = {text, colour, bold};
}

QString StatementGrid::serialise() const {
    QJsonArray rows;
    for (const Row &row : m_rows) {
        QJsonArray cells;
        for (const Cell &cell : row) {
            QJsonObject out{{QStringLiteral("text"), cell.text},
                            {QStringLiteral("colour"), QLatin1String(colourName(cell.colour))}};
            // Bold is written only when true; parse reads a missing bold as false.
            if (cell.bold)
                out.insert(QStringLiteral("bold"), true);
            cells.append(out);
        }
        rows.append(cells);
    }
    const QJsonObject grid{{QStringLiteral("columns"), m_columns}, {QStringLiteral("rows"), rows}};
    return QString::fromUtf8(QJsonDocument(grid).toJson(QJsonDocument::Compact));
}

std::optional<StatementGrid> StatementGrid::parse(const QString &text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject grid = document.object();
    const int columns = grid.value(QStringLiteral("columns")).toInt();
    // Text that is not an object, a column count below 1, or no rows array gives nullopt.
    if (columns <= 0 || !grid.value(QStringLiteral("rows")).isArray())
        return std::nullopt;
    StatementGrid out(columns);
    for (const QJsonValue &rowValue : grid.value(QStringLiteral("rows")).toArray()) {
        const int row = out.addRow();
        const QJsonArray cells = rowValue.toArray();
        // Cells beyond the column count are ignored and missing ones stay empty and black; a row
        // value that is no array gives an empty row.
        for (int column = 0; column < columns && column < cells.size(); ++column) {
            const QJsonObject cell = cells.at(column).toObject();
            out.set(row, column, cell.value(QStringLiteral("text")).toString(),
                    colourOf(cell.value(QStringLiteral("colour")).toString()),
                    cell.value(QStringLiteral("bold")).toBool());
        }
    }
    return out;
}

} // namespace ledgora

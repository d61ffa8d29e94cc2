#pragma once

#include <QString>

namespace ledgora {

// One column of an export: its field name, its Chinese heading and what its values are.
struct ExportColumn {
    enum class Type {
        Text,   // text cells
        Number, // plain numbers
        Money,  // fen (integers), written as yuan with two decimals; a text value stays text
        Date,   // QDate values, written as spreadsheet dates; an empty value leaves the cell blank
    };

    QString name;    // `en` of the heading table and the data table's column
    QString heading; // `cn` of the heading table
    Type type = Type::Text;
};

} // namespace ledgora

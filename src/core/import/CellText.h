#pragma once

#include <QString>

namespace ledgora {

// Texts of cell values that a sheet holds as numbers, as the sheet shows them in its general format.
class CellText {
public:
    // A whole number without ".0" (a partner number 1213 typed as a number reads "1213"); other numbers
    // with up to 15 significant digits.
    static QString number(double value);
    // A date serial (days since 1899-12-30, or since 1904-01-01 in a 1904 workbook) as the program's
    // short date "yyyy-M-d", with the time of day when it has one; a serial below 1 is a time alone.
    static QString serialDate(double serial, bool base1904 = false);
    // True when a number format code shows a date or a time (y, d, h or s outside quotes and brackets).
    static bool isDateFormat(const QString &code);
    // True for the built-in number formats that show dates or times.
    static bool isBuiltInDateFormat(int id);
};

} // namespace ledgora

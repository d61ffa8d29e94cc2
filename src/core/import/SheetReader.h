#pragma once

#include "SheetGrid.h"

#include <QString>
#include <memory>

namespace ledgora {

// Reads the first worksheet of a spreadsheet file as cell texts, the way the sheet shows them.
class SheetReader {
public:
    virtual ~SheetReader() = default;

    // Throws SheetError.
    virtual SheetGrid read(const QString &path) = 0;

    // The reader for the file, known by its first bytes (.xls, .xlsx) or by its name (.csv). Throws
    // SheetError when the file is missing or of no kind this program reads.
    static std::unique_ptr<SheetReader> forFile(const QString &path);
    // The file's first worksheet without the empty rows at its bottom. Throws SheetError.
    static SheetGrid readFile(const QString &path);

    // The most bytes a text file, or one part of a zipped workbook once inflated, may hold: four times
    // the sheet of the 100,000-row benchmark. Past it the file is refused rather than read.
    static constexpr qint64 MaxPartBytes = qint64{128} << 20;

    // The file chooser's filter, every readable kind first.
    static const QString FileFilter;
};

} // namespace ledgora

#pragma once

#include <QString>

namespace ledgora {

// The compound file (OLE2) that holds an Excel 97-2003 workbook. libfreexl trusts its header, its
// allocation tables and its directory, and writes outside its buffers when they lie, so they are checked
// here first: the sector sizes, every table and chain the workbook's stream needs lying inside the file
// without loops, directory names within their 64 bytes, and a Workbook (or Book) stream as long as its
// chain.
class CompoundFile {
public:
    // Throws SheetError (damaged) when the file does not hold together.
    static void check(const QString &path);
};

} // namespace ledgora

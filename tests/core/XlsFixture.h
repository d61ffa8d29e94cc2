#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace ledgora::test {

// Writes a small Excel 97-2003 workbook (BIFF8 in a compound file) with one worksheet: text cells go
// to the shared string table, numbers are NUMBER records. Enough for libfreexl to read; not a general
// writer. Rows are sheet rows from the first; an invalid QVariant leaves the cell out.
void writeXls(const QString &path, const std::vector<std::vector<QVariant>> &rows);

} // namespace ledgora::test

#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace ledgora::test {

// Where the workbook stream goes: padded past 4096 bytes into sectors of its own, or left short in the
// root's mini stream.
enum class XlsStream { Sectors, Mini };

// A small Excel 97-2003 workbook (BIFF8 in a compound file) with one worksheet: text cells go to the
// shared string table, numbers are NUMBER records. Enough for libfreexl to read; not a general writer.
// Rows are sheet rows from the first; an invalid QVariant leaves the cell out.
// The compound file: a 512-byte header, the FAT in sector 0, the directory in sector 1 (the root entry,
// then "Workbook"), with a mini stream the mini FAT in sector 2, then the stream's sectors.
QByteArray xlsBytes(const std::vector<std::vector<QVariant>> &rows, XlsStream where = XlsStream::Sectors);
void writeXls(const QString &path, const std::vector<std::vector<QVariant>> &rows);

} // namespace ledgora::test

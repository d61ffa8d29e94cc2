/*
 * Picks a reader for a spreadsheet file and returns its first worksheet. forFile() chooses the
 * reader from the file's first bytes, falling back on the file's suffix. readFile() runs that
 * reader and trims the empty rows at the bottom of the grid.
 */
#include "SheetReader.h"

#include "CsvReader.h"
#include "SheetError.h"
#include "XlsReader.h"
#include "XlsxReader.h"

#include <QFile>
#include <QFileInfo>

namespace ledgora {

const QString SheetError::NotFound = QStringLiteral("Excel文件没有找到");
const QString SheetError::UnknownKind =
    QStringLiteral("不能识别这个文件，请选择Excel文件(*.xls、*.xlsx)或CSV文件(*.csv)");
const QString SheetError::Damaged = QStringLiteral("文件已损坏或不是有效的电子表格文件，不能读取");
const QString SheetError::BeyondLimits =
    QStringLiteral("文件中有超出电子表格范围（1048576行、16384列）的单元格，文件已损坏，不能读取");
const QString SheetError::CellTooLong =
    QStringLiteral("文件中有超过32767个字符的单元格，文件已损坏或不是电子表格程序保存的，不能读取");
const QString SheetError::TooLarge = QStringLiteral("文件的内容过多，超出了能够导入的大小，不能读取");
const QString SheetError::MixedEncoding =
    QStringLiteral("文件的编码不一致（一部分是UTF-8，一部分是GBK/GB18030），不能读取。"
                   "请把整个文件另存为同一种编码后再导入");

const QString SheetReader::FileFilter = QStringLiteral(
    "电子表格文件(*.xls *.xlsx *.csv);;Microsoft Excel文件(*.xls);;Microsoft Excel文件(*.xlsx);;"
    "CSV文件(*.csv)");

std::unique_ptr<SheetReader> SheetReader::forFile(const QString &path) {
    QFile file(path);
    // A blank path, a path that is not a regular file and a file that cannot be opened all give
    // the same NotFound refusal.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw SheetError(SheetError::NotFound);
    // The contents decide, so that a workbook saved under the other extension still reads.
    const QByteArray head = file.read(8);
    // The content signatures are tested before any suffix, so a file beginning with the first
    // signature is read by XlsReader even when it is named .csv.
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return std::make_unique<XlsReader>();
    if (head.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxReader>();
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
        return std::make_unique<CsvReader>();
    // No signature matched here, so a name ending in .xls or .xlsx promises a workbook whose bytes
    // are not one; that gives Damaged, not UnknownKind.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xls") || suffix == QStringLiteral("xlsx"))
        throw SheetError(SheetError::Damaged);
    throw SheetError(SheetError::UnknownKind);
}

SheetGrid SheetReader::readFile(const QString &path) {
    SheetGrid grid = forFile(path)->read(path);
    grid.dropTrailingEmptyRows();
    return grid;
}

} // namespace ledgora

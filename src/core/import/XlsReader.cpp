/*
 * Reads the first worksheet of an .xls workbook through libfreexl, after CompoundFile::check has
 * looked at the file. Every place within the sheet's reported dimensions is visited, and its value
 * is turned into the text the grid holds. The Workbook guard closes the libfreexl handle on every
 * exit, whether normal or by a throw.
 */
#include "XlsReader.h"

#include "CellText.h"
#include "CompoundFile.h"
#include "SheetError.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <freexl.h>

namespace ledgora {

namespace {

// Closes the workbook on every way out.
class Workbook {
public:
    explicit Workbook(const QString &path) {
        // libfreexl may answer FREEXL_OK and no workbook for a damaged file.
        unsigned int plain = 0;
        if (freexl_open(QFile::encodeName(path).constData(), &m_handle) != FREEXL_OK || !m_handle ||
            freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &plain) != FREEXL_OK ||
            plain != FREEXL_BIFF_PLAIN) {
            // A constructor that throws runs no destructor, so the handle is closed here; a
            // workbook that is not plain, such as a password-protected one, is also refused as
            // Damaged.
            close();
            throw SheetError(SheetError::Damaged);
        }
    }
    ~Workbook() { close(); }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    const void *handle() const { return m_handle; }

private:
    void close() {
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
    }
    const void *m_handle = nullptr;
};

// libfreexl gives dates as "YYYY-MM-DD" (and a time after them); the program shows "yyyy-M-d".
QString dateText(const char *text) {
    const QString value = QString::fromUtf8(text);
    // Only the first ten characters are parsed as the date. Anything after them, such as a time,
    // is appended unchanged, and text that is no valid date passes through as it came.
    const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
    if (!date.isValid())
        return value;
    return date.toString(QStringLiteral("yyyy-M-d")) + value.mid(10);
}

QString cellText(const FreeXL_CellValue &cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellText::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return dateText(cell.value.text_value);
    // Empty and unknown cell types give empty text, which SheetGrid::set() leaves as no cell, so
    // only cells with text cost memory.
    default:
        return {};
    }
}

} // namespace

SheetGrid XlsReader::read(const QString &path) {
    CompoundFile::check(path);
    Workbook book(path);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(book.handle(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK)
        throw SheetError(SheetError::Damaged);
    SheetGrid grid;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(book.handle(), r, c, &cell) != FREEXL_OK)
                throw SheetError(SheetError::Damaged);
            // Clamping the row to MaxRows keeps the cast to int in range, so a row past the limit
            // reaches set() as MaxRows and is refused with BeyondLimits.
            grid.set(static_cast<int>(std::min<unsigned int>(r, SheetGrid::MaxRows)), c, cellText(cell));
        }
    }
    return grid;
}

} // namespace ledgora

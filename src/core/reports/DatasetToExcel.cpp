/*
 * Turns an export's scratch tables into an .xlsx spreadsheet, then tries to drop the tables
 * whatever happened. readColumns pairs each heading-table entry with its data column's declared
 * type. writeSheet streams the data rows through SheetWriter into a workbook built in a hidden
 * temporary file beside the target. Only after the workbook closes cleanly is that file renamed
 * over the target. Failures come back as reason texts, and write catches DbError and turns the
 * reason into the message shown.
 */
#include "DatasetToExcel.h"

#include "ExportTables.h"
#include "db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <xlsxwriter.h>

namespace ledgora {

namespace {

// Column widths in character units: the widest shown value plus two, kept within these bounds.
constexpr double MinWidth = 8;
constexpr double MaxWidth = 60;

// A workbook abandoned after an error is freed without writing anything.
struct WorkbookFree {
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};

// Spreadsheet column widths count a CJK character as two.
int displayWidth(const QString &text) {
    int width = 0;
    for (const QChar ch : text)
        width += ch.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

// Errors a user can act on get a Chinese reason (file not writable, too many rows, text too long);
// any other error falls back to libxlsxwriter's own text.
QString reasonOf(lxw_error error) {
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("无法写入文件，请检查保存位置和磁盘空间。");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("记录太多，超出了电子表格的行数上限。");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("有单元格的文字太长。");
    default:
        return QString::fromUtf8(lxw_strerror(error));
    }
}

struct Column {
    QString name;
    QString heading;
    ExportColumn::Type type;
    int width;
};

class SheetWriter {
public:
    // The three formats belong to the workbook and serve every cell this writer writes: bold
    // headings, two-decimal money and dates without a time.
    SheetWriter(lxw_workbook *workbook, lxw_worksheet *sheet) : m_sheet(sheet) {
        m_heading = workbook_add_format(workbook);
        format_set_bold(m_heading);
        m_money = workbook_add_format(workbook);
        format_set_num_format(m_money, "0.00");
        m_date = workbook_add_format(workbook);
        format_set_num_format(m_date, "yyyy-m-d");
    }

    lxw_error heading(lxw_row_t row, lxw_col_t col, const QString &text) {
        return worksheet_write_string(m_sheet, row, col, text.toUtf8().constData(), m_heading);
    }

    // Writes one stored value; returns the error and sets the shown width.
    lxw_error cell(lxw_row_t row, lxw_col_t col, ExportColumn::Type type, const QVariant &value, int &width) {
        // A null or missing value leaves the cell blank and reports width 0, so it never widens
        // the column.
        width = 0;
        if (!value.isValid() || value.isNull())
            return LXW_NO_ERROR;
        const bool numeric = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
        // A Money column holds fen: 12345 is written as 123.45 in the money format, and the width
        // is the fen digits plus two, here 7.
        if (type == ExportColumn::Type::Money && value.typeId() == QMetaType::LongLong) {
            const qint64 fen = value.toLongLong();
            width = static_cast<int>(QString::number(fen).size()) + 2;
            return worksheet_write_number(m_sheet, row, col, static_cast<double>(fen) / 100.0, m_money);
        }
        // A Money value stored as a double goes out unscaled; a numeric value in a Text or Date
        // column falls through and is written as text.
        if ((type == ExportColumn::Type::Number || type == ExportColumn::Type::Money) && numeric) {
            width = static_cast<int>(value.toString().size());
            return worksheet_write_number(m_sheet, row, col, value.toDouble(), nullptr);
        }
        const QString text = value.toString();
        if (type == ExportColumn::Type::Date) {
            // Only the first ten characters are parsed, so a time after the date is dropped; text
            // that is no ISO date is written as a string.
            const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
            if (date.isValid()) {
                lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
                width = 10;
                return worksheet_write_datetime(m_sheet, row, col, &when, m_date);
            }
        }
        width = displayWidth(text);
        return worksheet_write_string(m_sheet, row, col, text.toUtf8().constData(), nullptr);
    }

private:
    lxw_worksheet *m_sheet;
    lxw_format *m_heading;
    lxw_format *m_money;
    lxw_format *m_date;
};

// Types are keyed by folded name so each heading-table name is matched the way the table was
// created; heading rows in row-key order set the column order.
std::vector<Column> readColumns(Database &db, const QString &base) {
    QHash<QString, ExportColumn::Type> types;
    for (const TableColumn &column : db.columnTypes(ExportTables::dataTable(base)))
        types.insert(Database::foldedName(column.name), ExportTables::typeOf(column.declaredType));
    std::vector<Column> columns;
    for (const QVariantMap &field :
         db.rows(QStringLiteral("SELECT en, cn FROM %1 ORDER BY %2")
                     .arg(Database::quoteIdentifier(ExportTables::fieldTable(base)), db.rowKey()))) {
        const QString name = field.value(QStringLiteral("en")).toString();
        // The table was made with the names quoted, so folded.
        const QString made = Database::foldedName(name);
        // A heading naming no data column stops the export with DbError.
        if (!types.contains(made))
            throw DbError(QStringLiteral("no column %1 in %2").arg(name, ExportTables::dataTable(base)));
        const QString heading = field.value(QStringLiteral("cn")).toString();
        columns.push_back({name, heading, types.value(made), displayWidth(heading)});
    }
    return columns;
}

// Throws DbError; returns the failure reason or an empty text.
QString writeSheet(Database &db, const QString &base, const QString &path) {
    std::vector<Column> columns = readColumns(db, base);
    if (columns.empty())
        return QStringLiteral("没有可导出的数据列。");

    const QFileInfo target(path);
    // The hidden temporary file sits in the target's directory, so the final rename stays in one
    // directory; it is closed at once so libxlsxwriter can create the workbook under its name.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open())
        return QStringLiteral("无法在“%1”中保存文件。").arg(QDir::toNativeSeparators(target.absolutePath()));
    temp.close();
    const QByteArray tempName = QFile::encodeName(temp.fileName());

    // Declared after temp, so on an early return the workbook is freed unwritten first and temp's
    // destructor then removes the file.
    std::unique_ptr<lxw_workbook, WorkbookFree> workbook(workbook_new(tempName.constData()));
    if (!workbook)
        return reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook.get(), nullptr);
    SheetWriter writer(workbook.get(), sheet);

    lxw_row_t row = 0;
    // Without any non-empty heading there is no heading row and data starts at row 0.
    const bool headed = std::any_of(columns.begin(), columns.end(),
                                    [](const Column &column) { return !column.heading.isEmpty(); });
    if (headed) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (const lxw_error error = writer.heading(0, static_cast<lxw_col_t>(c), columns[c].heading))
                return reasonOf(error);
        }
        row = 1;
    }

    QStringList names;
    for (const Column &column : columns)
        names.append(Database::quoteIdentifier(column.name));
    Statement st(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(names.join(QStringLiteral(", ")),
                              Database::quoteIdentifier(ExportTables::dataTable(base)), db.rowKey()));
    for (; st.next(); ++row) {
        for (size_t c = 0; c < columns.size(); ++c) {
            int width = 0;
            const lxw_error error = writer.cell(row, static_cast<lxw_col_t>(c), columns[c].type,
                                                st.value(static_cast<int>(c)), width);
            if (error)
                return reasonOf(error);
            columns[c].width = std::max(columns[c].width, width);
        }
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        // A column whose widest value measures 10 gets 12; one of 3 gets 8.
        const double width = std::clamp(columns[c].width + 2.0, MinWidth, MaxWidth);
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), width, nullptr);
    }

    // workbook_close frees the workbook even when it fails, so ownership is released first to keep
    // the deleter from freeing it again.
    if (const lxw_error error = workbook_close(workbook.release()))
        return reasonOf(error);
    // The temporary file is private to its owner; the sheet gets the rights an ordinary new file has.
    temp.setPermissions(QFile::exists(target.absoluteFilePath())
                            ? QFile::permissions(target.absoluteFilePath())
                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::error_code failed;
    // The error_code form reports failure instead of throwing; the target then stays as it was and
    // the temporary file is removed.
    std::filesystem::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData(),
                            failed);
    if (failed)
        return QStringLiteral("无法替换文件“%1”，它可能正被其它程序打开。")
            .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
    // Every earlier return leaves auto-removal on, so a failed export leaves no file behind.
    temp.setAutoRemove(false);
    return QString();
}

} // namespace

QString DatasetToExcel::successText(const QString &fileName) {
    return QStringLiteral("导出成功！文件已保存到：") + QDir::toNativeSeparators(fileName);
}

QString DatasetToExcel::failureText(const QString &reason) {
    return QStringLiteral("导出失败：") + reason;
}

// A failing drop is ignored so it cannot hide the result of the write.
QString DatasetToExcel::write(Database &db, const QString &base, const QString &fileName) {
    QString reason;
    try {
        reason = writeSheet(db, base, fileName);
    } catch (const DbError &error) {
        reason = error.message();
    }
    try {
        ExportTables::drop(db, base);
    } catch (const DbError &) {
        // Left-over scratch tables do no harm; the sheet itself is what the user asked for.
    }
    return reason.isEmpty() ? successText(fileName) : failureText(reason);
}

} // namespace ledgora

#pragma once

#include <QString>

namespace ledgora {

class Database;

// Writes an export's scratch tables to an .xlsx file: the `<base>_data` rows under the `<base>_field`
// headings (numbers as numbers, dates as dates), then drops both tables.
class DatasetToExcel {
public:
    // Returns the message to show: success with the file name, or why it failed. Never throws; the
    // tables are dropped either way and a failed write leaves no file behind (an existing file stays).
    static QString write(Database &db, const QString &base, const QString &fileName);

    static QString successText(const QString &fileName); // "导出成功！文件已保存到：<file>"
    static QString failureText(const QString &reason);   // "导出失败：<reason>"
};

} // namespace ledgora

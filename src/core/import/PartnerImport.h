#pragma once

#include "PartnerImportResult.h"
#include "SheetGrid.h"

#include <QString>
#include <functional>

namespace ledgora {

class Database;

// Creates partners from a sheet whose first row names the columns: one partner row and its profile per
// following row, all in one write (a failure leaves no partner of the sheet behind). Numbers already
// taken get "_" appended until free, in the partner table and separately in the profile table.
class PartnerImport {
public:
    // Rows done and rows in all, now and then during the write.
    using Progress = std::function<void(int done, int total)>;

    explicit PartnerImport(Database &db) : m_db(db) {}

    // Throws DbError; nothing is then imported.
    PartnerImportResult run(const SheetGrid &sheet, const Progress &progress = {});
    // Reads the file first; a file that cannot be read is a refusal with its message.
    PartnerImportResult runFile(const QString &path, const Progress &progress = {});

    static const QString Done;           // "导入已完成"
    static const QString MissingHeading; // a required heading is not in the first row
    static QString incompleteMessage(int record);

private:
    Database &m_db;
};

} // namespace ledgora

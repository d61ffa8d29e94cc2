#pragma once

#include "PartnerImportResult.h"
#include "SheetGrid.h"

#include <QString>
#include <functional>

namespace ledgora {

class Database;

// Creates partners from a sheet whose first row names the columns: one partner row and its profile per
// following row, all in one write (a failure leaves no partner of the sheet behind). Numbers already
// taken get "_" appended until free, in the partner table and separately in the profile table; a row
// whose number would need more than MaxUnderscores of them is skipped.
class PartnerImport {
public:
    // Rows done and rows in all, now and then during the write.
    using Progress = std::function<void(int done, int total)>;

    explicit PartnerImport(Database &db) : m_db(db) {}

    // Throws DbError; nothing is then imported.
    PartnerImportResult run(const SheetGrid &sheet, const Progress &progress = {});
    // The import as the window and ledgora-cli run it: reads the file first (a file that cannot be read
    // is a refusal with its message), then run(); an engine failure comes back as the result's.
    PartnerImportResult runFile(const QString &path, const Progress &progress = {});

    // Enough for a sheet imported again a few times over; a sheet repeating one number thousands of
    // times would otherwise make numbers thousands of characters long.
    static constexpr int MaxUnderscores = 10;

    static const QString Done;           // "导入已完成"
    static const QString MissingHeading; // a required heading is not in the first row
    static QString incompleteMessage(int record);
    static QString controlCharacterMessage(int record, const QString &heading);
    static QString repeatedNumberMessage(int record);
    // A warning: the cell shows a long number whose last digits the spreadsheet has lost.
    static QString lostDigitsMessage(int record, const QString &heading, const QString &text);

private:
    Database &m_db;
};

} // namespace ledgora

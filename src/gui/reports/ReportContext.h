#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

class Database;

// What the report windows take from the running program: the company name and the first day of the
// open period, as the main window holds them, read from the books when it has not loaded them.
struct ReportContext {
    QString company;
    QDate periodStart;

    // Throws DbError.
    static ReportContext read(Database &db);
};

} // namespace ledgora

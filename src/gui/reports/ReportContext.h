#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

class Database;

// What the report windows take from the books: the company name and the first day of the open period.
struct ReportContext {
    QString company;
    QDate periodStart;

    // Throws DbError.
    static ReportContext read(Database &db);
};

} // namespace ledgora

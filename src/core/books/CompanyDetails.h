#pragma once

#include <QString>

namespace ledgora {

class Database;

// The company the books belong to: the rows "公司名称", "地址" and "电话" of `customer_coinfo`, the one
// place that reads or writes them.
struct CompanyDetails {
    QString name;
    QString address;
    QString phone;

    // A missing row reads as "".
    static CompanyDetails read(Database &db);
    static QString readName(Database &db);
    // All three in one transaction (the caller's when one is open); a row that went missing is added back.
    static void write(Database &db, const CompanyDetails &details);
    // Only the three rows, all empty: what a rebuilt book starts from.
    static void reset(Database &db);
};

} // namespace ledgora

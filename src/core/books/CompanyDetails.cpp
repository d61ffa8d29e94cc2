/*
 * Reads and writes the three company rows of `customer_coinfo`, each found by its `cname` key.
 * write() updates each row and inserts it when the update touched none; reset() empties the table
 * and inserts the three keys with empty values. Both run inside one Transaction, so either every
 * row changes or none does.
 */
#include "CompanyDetails.h"

#include "db/Database.h"
#include "db/Transaction.h"

namespace ledgora {

namespace {

const QString NameKey = QStringLiteral("公司名称");
const QString AddressKey = QStringLiteral("地址");
const QString PhoneKey = QStringLiteral("电话");

QString readRow(Database &db, const QString &key) {
    // No matching row gives an invalid value, which reads as "".
    return db.scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname=? LIMIT 1"), {key})
        .toString();
}

void writeRow(Database &db, const QString &key, const QString &value) {
    // Books whose company row went missing would otherwise drop the typed details without a word.
    if (db.exec(QStringLiteral("UPDATE customer_coinfo SET cval=? WHERE cname=?"), {value, key}) == 0)
        db.exec(QStringLiteral("INSERT INTO customer_coinfo (cname, cval) VALUES (?, ?)"), {key, value});
}

} // namespace

CompanyDetails CompanyDetails::read(Database &db) {
    return {readRow(db, NameKey), readRow(db, AddressKey), readRow(db, PhoneKey)};
}

QString CompanyDetails::readName(Database &db) {
    return readRow(db, NameKey);
}

void CompanyDetails::write(Database &db, const CompanyDetails &details) {
    Transaction transaction(db);
    writeRow(db, NameKey, details.name);
    writeRow(db, AddressKey, details.address);
    writeRow(db, PhoneKey, details.phone);
    transaction.commit();
}

void CompanyDetails::reset(Database &db) {
    Transaction transaction(db);
    // Rows of any other key are deleted too, leaving only the three inserted below.
    db.exec(QStringLiteral("DELETE FROM customer_coinfo"));
    for (const QString &key : {PhoneKey, AddressKey, NameKey})
        db.exec(QStringLiteral("INSERT INTO customer_coinfo (cname, cval) VALUES (?, '')"), {key});
    transaction.commit();
}

} // namespace ledgora

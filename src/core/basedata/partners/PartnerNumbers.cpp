/*
 * Draws a partner number through RandomCode with prefix C and length 8. It redraws while taken
 * finds the code as the 简称 of any customer_wldw row, groups included.
 */
#include "PartnerNumbers.h"

#include "db/Database.h"
#include "platform/RandomCode.h"

namespace ledgora {

QString PartnerNumbers::generate(Database &db) {
    return RandomCode::draw(QStringLiteral("C"), 8, [&db](const QString &code) { return taken(db, code); });
}

bool PartnerNumbers::taken(Database &db, const QString &number) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM customer_wldw WHERE 简称=? LIMIT 1"), {number}).isNull();
}

} // namespace ledgora

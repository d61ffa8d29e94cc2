/*
 * Runs the main window's two quick searches against the register and the partner table, trimming
 * the typed number first. Each result starts as NotFound; a blank box turns it into EmptyBox with
 * a hint, and a matching row turns it into Found with the ids the caller opens.
 */
#include "QuickSearch.h"

#include "db/Database.h"

namespace ledgora {

QuickSearch::DocumentResult QuickSearch::document(Database &db, const QString &documentNumber) {
    DocumentResult result;
    const QString number = documentNumber.trimmed();
    if (number.isEmpty()) {
        result.outcome = Outcome::EmptyBox;
        result.hint = QStringLiteral("  单据编号不能为空  ");
        return result;
    }
    // When several register rows share one document number, the lowest `编号` wins.
    const auto rows = db.rows(
        QStringLiteral("SELECT 编号, 单据类型 FROM customer_lc WHERE 单据编号=? ORDER BY 编号 LIMIT 1"),
        {number});
    // The outcome keeps its NotFound default; only the message is set.
    if (rows.empty()) {
        result.message = QStringLiteral("没有找到对应的单据");
        return result;
    }
    result.outcome = Outcome::Found;
    result.number = rows.front().value(QStringLiteral("编号")).toLongLong();
    result.type = rows.front().value(QStringLiteral("单据类型")).toString();
    // `kind` stays empty when the trimmed type matches no voucher kind, yet the result is still
    // Found.
    if (const VoucherKind *kind = VoucherKind::byTypeValue(result.type.trimmed()))
        result.kind = kind->id;
    return result;
}

QuickSearch::PartnerResult QuickSearch::partner(Database &db, const QString &partnerNumber) {
    PartnerResult result;
    const QString number = partnerNumber.trimmed();
    if (number.isEmpty()) {
        result.outcome = Outcome::EmptyBox;
        result.hint = QStringLiteral("  编号不能为空  ");
        return result;
    }
    // `pro` of "det" keeps group rows out of the match; ties go to the lowest id.
    const auto rows = db.rows(
        QStringLiteral("SELECT id, parentid FROM customer_wldw WHERE 简称=? AND pro=? ORDER BY id LIMIT 1"),
        {number, QStringLiteral("det")});
    if (rows.empty()) {
        result.message = QStringLiteral("没有找到相应的往来单位");
        return result;
    }
    result.outcome = Outcome::Found;
    result.id = rows.front().value(QStringLiteral("id")).toLongLong();
    result.groupId = rows.front().value(QStringLiteral("parentid")).toString();
    return result;
}

} // namespace ledgora

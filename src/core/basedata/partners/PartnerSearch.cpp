/*
 * Looks up customer_wldw rows for the partner search. exact matches the number column literally;
 * combined builds one AND-joined LIKE condition for each non-empty fragment. Both use the shared
 * column list, turn rows into Hits through hitsOf ordered by id, and set a message only when
 * nothing is found or the number is blank.
 */
#include "PartnerSearch.h"

#include "db/Database.h"

#include <QStringList>
#include <QVariantList>

namespace ledgora {

namespace {

const QString Columns =
    QStringLiteral("SELECT id, 简称, 单位名称, 联系人, 联系电话, 联系地址, parentid FROM customer_wldw ");

std::vector<PartnerSearch::Hit> hitsOf(const std::vector<QVariantMap> &rows) {
    std::vector<PartnerSearch::Hit> hits;
    hits.reserve(rows.size());
    for (const QVariantMap &row : rows) {
        PartnerSearch::Hit hit;
        hit.id = row.value(QStringLiteral("id")).toLongLong();
        hit.number = row.value(QStringLiteral("简称")).toString();
        hit.name = row.value(QStringLiteral("单位名称")).toString();
        hit.contact = row.value(QStringLiteral("联系人")).toString();
        hit.phone = row.value(QStringLiteral("联系电话")).toString();
        hit.address = row.value(QStringLiteral("联系地址")).toString();
        hit.parentId = row.value(QStringLiteral("parentid")).toString();
        hits.push_back(hit);
    }
    return hits;
}

} // namespace

PartnerSearch::Result PartnerSearch::exact(Database &db, const QString &number) {
    Result result;
    // A blank or whitespace-only number is refused before any query runs; the query itself uses
    // the number untrimmed.
    if (number.trimmed().isEmpty()) {
        result.message = QStringLiteral("请输入往来单位编号");
        return result;
    }
    result.hits = hitsOf(db.rows(Columns + QStringLiteral("WHERE 简称=? ORDER BY id"), {number}));
    if (result.hits.empty())
        result.message = QStringLiteral("没有找到编号中的往来单位");
    return result;
}

PartnerSearch::Result PartnerSearch::combined(Database &db, const Criteria &criteria) {
    // Only these fixed column names are spliced into the SQL; the user's text always travels as a
    // bound parameter.
    const std::pair<const char *, const QString *> fields[] = {
        {"联系电话", &criteria.phone},       {"联系人", &criteria.contact},   {"单位名称", &criteria.name},
        {"银行帐号", &criteria.bankAccount}, {"联系地址", &criteria.address},
    };
    QStringList conditions;
    // The first parameter binds pro=? to "det". The patterns follow in the order of fields, which
    // is the same order in which the conditions are joined.
    QVariantList params{QStringLiteral("det")};
    for (const auto &[column, value] : fields) {
        if (value->isEmpty())
            continue;
        // Written with lower() on both sides so that engines whose LIKE minds letter case match alike.
        conditions << QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '\\'").arg(QString::fromUtf8(column));
        params << containsPattern(*value);
    }
    QString sql = Columns + QStringLiteral("WHERE pro=?");
    // With no fragment the query is just pro=?, so every partner is listed.
    if (!conditions.isEmpty())
        sql += QStringLiteral(" AND (") + conditions.join(QStringLiteral(" AND ")) + u')';

    Result result;
    result.hits = hitsOf(db.rows(sql + QStringLiteral(" ORDER BY id"), params));
    if (result.hits.empty())
        result.message = QStringLiteral("没有找到相应的往来单位记录");
    return result;
}

// Wraps the text in % and escapes the three special characters. For example, 50%_a becomes
// %50\%\_a%, which the ESCAPE '\' clause reads literally.
QString PartnerSearch::containsPattern(const QString &text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'%';
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    escaped += u'%';
    return escaped;
}

} // namespace ledgora

/*
 * Changes the partner group hierarchy in customer_wldw and the matching Temployee profiles. Adding
 * and renaming check the name first, then look for a sibling clash inside a transaction before
 * writing. Removal gathers a whole branch through the recursive collect, refuses it when any
 * member has a non-zero balance, and deletes rows and profiles together. Moving re-parents
 * partners only. Profiles are joined by selfid, bound as the row id in text form.
 */
#include "PartnerGroups.h"

#include "PartnerBalances.h"
#include "PartnerBook.h"
#include "PartnerTreeKeys.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QSet>

namespace ledgora {

namespace {

const QString Class = QStringLiteral("class");

// Walks one level at a time: the row itself, then every partner directly under it, then each
// sub-group recursively. The seen set keeps an id from being listed twice, so a parentid loop ends
// instead of recursing forever.
void collect(Database &db, qint64 id, QList<qint64> &ids, QSet<qint64> &seen) {
    if (seen.contains(id))
        return;
    seen.insert(id);
    ids.append(id);
    QList<qint64> groups;
    for (const QVariantMap &row :
         db.rows(QStringLiteral("SELECT id, pro FROM customer_wldw WHERE parentid=? ORDER BY id"),
                 {QString::number(id)})) {
        const qint64 child = row.value(QStringLiteral("id")).toLongLong();
        // pro is trimmed before the comparison, so a padded "class" still counts as a group.
        if (row.value(QStringLiteral("pro")).toString().trimmed() == Class) {
            groups.append(child);
        } else if (!seen.contains(child)) {
            seen.insert(child);
            ids.append(child);
        }
    }
    for (qint64 group : groups)
        collect(db, group, ids, seen);
}

} // namespace

// Both checks use the trimmed name: blank or whitespace-only text is refused, and so is the
// reserved keyword.
QString PartnerGroups::nameRefusal(const QString &name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("名称不能为空");
    if (name.trimmed() == PartnerBook::Keyword)
        return QStringLiteral("名称不允许使用此类关键单词");
    return {};
}

PartnerOutcome PartnerGroups::add(qint64 parentTag, const QString &name) {
    if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
        return PartnerOutcome::refused(refusal);
    const QString parent = PartnerTreeKeys::parentKey(parentTag);
    Transaction tx(m_db);
    // At the top level the new name must differ from partners too; below it only from sibling groups.
    const QVariant clash =
        parentTag == PartnerTreeKeys::Root
            ? m_db.scalar(
                  QStringLiteral("SELECT 1 FROM customer_wldw WHERE parentid=? AND 单位名称=? LIMIT 1"),
                  {parent, name})
            : m_db.scalar(
                  QStringLiteral(
                      "SELECT 1 FROM customer_wldw WHERE parentid=? AND pro=? AND 单位名称=? LIMIT 1"),
                  {parent, Class, name});
    if (!clash.isNull()) {
        tx.commit(); // nothing written; a write this one joins goes on
        return PartnerOutcome::refused(QStringLiteral("同一级别中名称不允许重复"));
    }

    m_db.exec(
        QStringLiteral(
            "INSERT INTO customer_wldw (单位名称, 简称, 联系电话, 税号, 联系人, 银行帐号, 联系地址, 备注, "
            "parentid, sys, pro) VALUES (?, '-', '-', '-', '-', '-', '-', '-', ?, '0', 'class')"),
        {name, parent});
    // The id of the row just inserted, read before the commit; it becomes the outcome's id.
    const qint64 id = m_db.lastInsertId();
    tx.commit();
    return PartnerOutcome{{}, id, {}};
}

PartnerOutcome PartnerGroups::rename(qint64 id, const QString &name, From from) {
    const std::optional<PartnerBook::Row> row = PartnerBook(m_db).read(id);
    // Only groups are renamed here; a missing row or a partner gets the refusal text of the
    // calling view.
    if (!row || !row->isGroup())
        return PartnerOutcome::refused(from == From::Tree ? QStringLiteral("请选择一个类别")
                                                          : QStringLiteral("请选择一个分类或往来单位"));
    if (row->isSystem())
        return PartnerOutcome::refused(QStringLiteral("系统默认分类,不能修改"));
    if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
        return PartnerOutcome::refused(refusal);
    Transaction tx(m_db);
    // The clash test covers every sibling, partners included, but skips the row itself, so saving
    // the unchanged name succeeds.
    if (!m_db.scalar(QStringLiteral(
                         "SELECT 1 FROM customer_wldw WHERE parentid=? AND 单位名称=? AND id<>? LIMIT 1"),
                     {row->parentId, name, id})
             .isNull()) {
        tx.commit();
        return PartnerOutcome::refused(from == From::Tree ? QStringLiteral("同一级别中不允许重复名称")
                                                          : QStringLiteral("同一单位级别中不允许重复名称"));
    }
    m_db.exec(QStringLiteral("UPDATE customer_wldw SET 单位名称=? WHERE id=?"), {name, id});
    tx.commit();
    return PartnerOutcome{{}, id, {}};
}

QList<qint64> PartnerGroups::branch(qint64 id) {
    QList<qint64> ids;
    QSet<qint64> seen;
    collect(m_db, id, ids, seen);
    return ids;
}

PartnerOutcome PartnerGroups::remove(qint64 id) {
    const std::optional<PartnerBook::Row> row = PartnerBook(m_db).read(id);
    if (!row)
        return PartnerOutcome::refused(QStringLiteral("请选择一个分类或往来单位。"));
    if (row->isSystem())
        return PartnerOutcome::refused(QStringLiteral("系统默认分类,不能修改"));

    // A partner removes only itself; a group removes its whole branch in the order branch() gives.
    const QList<qint64> ids = row->isGroup() ? branch(id) : QList<qint64>{id};
    // Balances are read before the transaction opens. One owing member anywhere in the branch
    // refuses the whole delete, so nothing is removed.
    const QHash<qint64, qint64> owing = PartnerBalances::nonZero(m_db);
    for (qint64 member : ids)
        if (owing.contains(member))
            return PartnerOutcome::refused(row->fields.name +
                                           QStringLiteral("或其下级某单位的应收应付款存在金额，不能删除。"));

    Transaction tx(m_db);
    for (qint64 member : ids) {
        m_db.exec(QStringLiteral("DELETE FROM customer_wldw WHERE id=?"), {member});
        // Temployee's selfid is bound as the id in text form, hence QString::number.
        m_db.exec(QStringLiteral("DELETE FROM Temployee WHERE selfid=?"), {QString::number(member)});
    }
    tx.commit();
    return PartnerOutcome{{}, id, {ids.begin(), ids.end()}};
}

PartnerOutcome PartnerGroups::move(const QList<qint64> &partnerIds, qint64 targetTag) {
    // The root is always a valid target; any other tag must be an existing group row.
    if (targetTag != PartnerTreeKeys::Root &&
        m_db.scalar(QStringLiteral("SELECT 1 FROM customer_wldw WHERE id=? AND pro=?"), {targetTag, Class})
            .isNull())
        return PartnerOutcome::refused(QStringLiteral("请选择一个客户类别"));
    const QString target = PartnerTreeKeys::parentKey(targetTag);

    PartnerOutcome outcome;
    Transaction tx(m_db);
    for (qint64 id : partnerIds) {
        // exec returns the changed row count. Zero means the id is not a partner (its pro is not
        // det) or no longer exists; such an id is skipped without a refusal and left out of
        // outcome.ids.
        if (m_db.exec(QStringLiteral("UPDATE customer_wldw SET parentid=? WHERE id=? AND pro='det'"),
                      {target, id}) == 0)
            continue;
        m_db.exec(QStringLiteral("UPDATE Temployee SET FClientClass='other', parentid=? WHERE selfid=?"),
                  {target, QString::number(id)});
        outcome.ids.push_back(id);
    }
    tx.commit();
    return outcome;
}

} // namespace ledgora

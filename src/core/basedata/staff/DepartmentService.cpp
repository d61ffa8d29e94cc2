/*
 * Keeps the department list in customer_bm in step with the department text copied into
 * customer_members. Names are trimmed on add and rename. rename and remove change both tables in
 * one transaction, so a failure leaves neither table half-updated.
 */
#include "DepartmentService.h"

#include "db/Database.h"
#include "db/Transaction.h"

namespace ledgora {

namespace {
const QString EmptyName = QStringLiteral("部门名称不能为空");
const QString NameTaken = QStringLiteral("部门名称已存在");
} // namespace

DepartmentService::DepartmentService(Database &db) : m_db(db) {}

QStringList DepartmentService::names() {
    QStringList list;
    for (const QVariantMap &row :
         m_db.rows(QStringLiteral("SELECT 部门 FROM customer_bm ORDER BY %1").arg(m_db.rowKey())))
        list.append(row.value(QStringLiteral("部门")).toString());
    return list;
}

// An exact match on the text as given, without trimming.
bool DepartmentService::exists(const QString &name) {
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM customer_bm WHERE 部门=?"), {name}).toInt() > 0;
}

QString DepartmentService::add(const QString &name) {
    const QString n = name.trimmed();
    if (n.isEmpty())
        return EmptyName;
    if (exists(n))
        return NameTaken;
    m_db.exec(QStringLiteral("INSERT INTO customer_bm (部门) VALUES (?)"), {n});
    return QString();
}

QString DepartmentService::rename(const QString &oldName, const QString &newName) {
    const QString n = newName.trimmed();
    if (n.isEmpty())
        return EmptyName;
    // The clash test excludes the old name, so renaming a department to itself passes. The test
    // runs before the transaction opens.
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM customer_bm WHERE 部门=? AND 部门<>?"), {n, oldName})
            .toInt() > 0)
        return NameTaken;
    Transaction transaction(m_db);
    m_db.exec(QStringLiteral("UPDATE customer_bm SET 部门=? WHERE 部门=?"), {n, oldName});
    m_db.exec(QStringLiteral("UPDATE customer_members SET 部门=? WHERE 部门=?"), {n, oldName});
    transaction.commit();
    return QString();
}

void DepartmentService::remove(const QString &name) {
    Transaction transaction(m_db);
    m_db.exec(QStringLiteral("DELETE FROM customer_bm WHERE 部门=?"), {name});
    // Staff of the removed department keep their records, with an empty department.
    m_db.exec(QStringLiteral("UPDATE customer_members SET 部门='' WHERE 部门=?"), {name});
    transaction.commit();
}

QString DepartmentService::deleteQuestion(const QString &name) {
    return QStringLiteral("确定要删除 ") + name + QStringLiteral(" 吗?");
}

} // namespace ledgora

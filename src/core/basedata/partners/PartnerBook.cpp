/*
 * Reads, lists, checks and writes trading partners, each kept as a row in customer_wldw and, for a
 * partner rather than a group, a matching Temployee row linked by selfid. Group tags become
 * parentid keys through PartnerTreeKeys, balances come from PartnerBalances, and number uniqueness
 * from PartnerNumbers. add and modify run their field checks first, then open a Transaction for
 * the number check and the writes to both tables, so the two tables change together; refusals come
 * back as a PartnerOutcome.
 */
#include "PartnerBook.h"

#include "PartnerBalances.h"
#include "PartnerNumbers.h"
#include "PartnerTreeKeys.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "platform/AppClock.h"

#include <QSet>

namespace ledgora {

const QString PartnerBook::Keyword = QStringLiteral("合计");

namespace {

// A missing column gives an empty string.
QString text(const QVariantMap &row, const char *column) {
    return row.value(QString::fromUtf8(column)).toString();
}

} // namespace

std::optional<PartnerBook::Row> PartnerBook::read(qint64 id) {
    const auto rows = m_db.rows(QStringLiteral("SELECT * FROM customer_wldw WHERE id=?"), {id});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap &r = rows.front();
    Row row;
    row.id = id;
    row.parentId = text(r, "parentid");
    // pro is trimmed; sys and the other fields are kept as stored.
    row.pro = text(r, "pro").trimmed();
    row.sys = text(r, "sys");
    row.fields.name = text(r, "单位名称");
    row.fields.number = text(r, "简称");
    row.fields.contact = text(r, "联系人");
    row.fields.taxNumber = text(r, "税号");
    row.fields.bankAccount = text(r, "银行帐号");
    row.fields.address = text(r, "联系地址");
    row.fields.phone = text(r, "联系电话");
    row.fields.description = text(r, "备注");
    if (!row.isGroup()) {
        // The sex comes from the linked Temployee row; no row, or any value other than 男 or 女,
        // leaves the field as PartnerFields sets it by default.
        const QString sex = m_db.scalar(QStringLiteral("SELECT Fsex FROM Temployee WHERE selfid=? LIMIT 1"),
                                        {QString::number(id)})
                                .toString()
                                .trimmed();
        if (sex == QStringLiteral("男") || sex == QStringLiteral("女"))
            row.fields.sex = sex;
    }
    return row;
}

std::vector<PartnerBook::Item> PartnerBook::contents(qint64 groupTag) {
    // One grouped balance query covers the whole group, so the listing needs no query per partner.
    const QString key = PartnerTreeKeys::parentKey(groupTag);
    const QHash<qint64, qint64> balances = PartnerBalances::inGroup(m_db, key);
    std::vector<Item> items;
    for (const QVariantMap &r : m_db.rows(
             QStringLiteral("SELECT id, pro, 单位名称, 简称 FROM customer_wldw WHERE parentid=? ORDER BY id"),
             {key})) {
        Item item;
        item.id = r.value(QStringLiteral("id")).toLongLong();
        item.group = text(r, "pro").trimmed() == QLatin1String("class");
        item.name = text(r, "单位名称");
        if (!item.group) {
            item.number = text(r, "简称");
            // A partner without ledger rows gets 0 from the hash; groups carry no number or
            // balance.
            item.balance = balances.value(item.id);
        }
        items.push_back(item);
    }
    return items;
}

// The dialog's order of checks: the number, then, only when adding, whether it is taken, then name
// and contact; the first failure's message is returned.
QString PartnerBook::dialogRefusal(const PartnerFields &fields, bool adding) {
    if (fields.number.trimmed().isEmpty())
        return QStringLiteral("编号不能为空");
    if (adding && PartnerNumbers::taken(m_db, fields.number))
        return QStringLiteral("编号已存在");
    if (fields.name.trimmed().isEmpty())
        return QStringLiteral("单位名称不能为空");
    if (fields.contact.trimmed().isEmpty())
        return QStringLiteral("客户名称不能为空");
    return {};
}

QString PartnerBook::editRefusal(qint64 id) {
    const std::optional<Row> row = read(id);
    // A missing row counts as editable here; modify refuses it itself.
    return row && row->isSystem() ? QStringLiteral("系统默认分类,不能修改") : QString();
}

// Name and number must be non-blank after trimming, and the name may not be Keyword.
QString PartnerBook::commonRefusal(const PartnerFields &fields) {
    if (fields.name.trimmed().isEmpty())
        return QStringLiteral("单位名称不能为空");
    if (fields.number.trimmed().isEmpty())
        return QStringLiteral("编号不能为空");
    if (fields.name.trimmed() == Keyword)
        return QStringLiteral("单位名称不允许使用此类关键单词");
    return {};
}

PartnerOutcome PartnerBook::add(qint64 groupTag, const PartnerFields &fields) {
    if (const QString refusal = commonRefusal(fields); !refusal.isEmpty())
        return PartnerOutcome::refused(refusal);
    // Checked inside the write, so that another program cannot take the number in between.
    Transaction tx(m_db);
    if (PartnerNumbers::taken(m_db, fields.number)) {
        tx.commit(); // nothing written; a write this one joins goes on
        return PartnerOutcome::refused(QStringLiteral("编号已存在"));
    }

    const QString parent = PartnerTreeKeys::parentKey(groupTag);
    // The profile class is worked out from the group chain before any insert.
    const QString clientClass = profileClass(parent);
    const QString today = AppClock::today().toString(Qt::ISODate);
    // A partner with no sex chosen is stored as 男 in Temployee.
    const QString sex = fields.sex.isEmpty() ? QStringLiteral("男") : fields.sex;

    m_db.exec(
        QStringLiteral(
            "INSERT INTO customer_wldw (单位名称, 简称, 联系电话, 税号, 联系人, 银行帐号, 联系地址, 备注, "
            "parentid, sys, pro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 'det')"),
        {fields.name, fields.number, fields.phone, fields.taxNumber, fields.contact, fields.bankAccount,
         fields.address, fields.description, parent});
    // The new partner id becomes the selfid of the Temployee row, the link that read and modify
    // follow.
    const qint64 id = m_db.lastInsertId();
    // The three date columns all get today's ISO date; khflag is 'direct' for 成交客户 and 'excess'
    // for every other class.
    m_db.exec(
        QStringLiteral(
            "INSERT INTO Temployee (FClientName, FSerialNo, FCompanyTel, FtaxNO, FLinkman, FBankNO, "
            "FCompanyAdd, FBewrite, parentid, selfid, sys, pro, FClientClass, Fsex, FNY, FDegree, "
            "FFlag, Fint, Fcalltime, FCreatetime, FBirthday, khflag) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 'det', ?, ?, '否', '请选择', 'Y', '2', ?, ?, ?, ?)"),
        {fields.name, fields.number, fields.phone, fields.taxNumber, fields.contact, fields.bankAccount,
         fields.address, fields.description, parent, QString::number(id), clientClass, sex, today, today,
         today,
         clientClass == QStringLiteral("成交客户") ? QStringLiteral("direct") : QStringLiteral("excess")});
    tx.commit();
    return PartnerOutcome{{}, id, {}};
}

PartnerOutcome PartnerBook::modify(qint64 id, const PartnerFields &fields) {
    const std::optional<Row> row = read(id);
    // Groups are refused here, so modify only ever changes partners.
    if (!row || row->isGroup())
        return PartnerOutcome::refused(QStringLiteral("请选择一个分类或往来单位"));
    if (row->isSystem())
        return PartnerOutcome::refused(QStringLiteral("系统默认分类,不能修改"));
    if (const QString refusal = commonRefusal(fields); !refusal.isEmpty())
        return PartnerOutcome::refused(refusal);
    Transaction tx(m_db);
    // Unlike add, this uniqueness check looks only at customer_wldw and leaves this row out, so
    // keeping the same number passes.
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM customer_wldw WHERE 简称=? AND id<>? LIMIT 1"),
                     {fields.number, id})
             .isNull()) {
        tx.commit();
        return PartnerOutcome::refused(QStringLiteral("编号不允许重复"));
    }

    m_db.exec(QStringLiteral(
                  "UPDATE customer_wldw SET 单位名称=?, 简称=?, 联系电话=?, 税号=?, 联系人=?, 银行帐号=?, "
                  "联系地址=?, 备注=? WHERE id=?"),
              {fields.name, fields.number, fields.phone, fields.taxNumber, fields.contact, fields.bankAccount,
               fields.address, fields.description, id});
    // Fsex takes fields.sex as given, with no default.
    m_db.exec(QStringLiteral(
                  "UPDATE Temployee SET FClientName=?, FSerialNo=?, FCompanyTel=?, FtaxNO=?, FLinkman=?, "
                  "FBankNO=?, FCompanyAdd=?, FBewrite=?, Fsex=? WHERE selfid=?"),
              {fields.name, fields.number, fields.phone, fields.taxNumber, fields.contact, fields.bankAccount,
               fields.address, fields.description, fields.sex, QString::number(id)});
    tx.commit();
    return PartnerOutcome{{}, id, {}};
}

// Walks parentid links up from the group key until it reaches mother, keeping the last group
// passed, which is the top-level one. A non-numeric key, a missing row or a loop caught by `seen`
// gives "other". Example: key "30" whose row has parentid "22", whose row has parentid mother,
// ends with topGroup 22 and gives 成交客户; the mother key itself leaves topGroup 0, so "other".
QString PartnerBook::profileClass(const QString &parentKey) {
    QString key = parentKey.trimmed();
    qint64 topGroup = 0;
    QSet<qint64> seen;
    while (key != PartnerTreeKeys::mother()) {
        bool numeric = false;
        const qint64 group = key.toLongLong(&numeric);
        if (!numeric || seen.contains(group))
            return QStringLiteral("other");
        seen.insert(group);
        topGroup = group;
        const QVariant parent =
            m_db.scalar(QStringLiteral("SELECT parentid FROM customer_wldw WHERE id=?"), {group});
        if (parent.isNull())
            return QStringLiteral("other");
        key = parent.toString().trimmed();
    }
    if (topGroup == 22)
        return QStringLiteral("成交客户");
    if (topGroup == 24)
        return QStringLiteral("潜在客户");
    return QStringLiteral("other");
}

} // namespace ledgora

/*
 * Manages staff records in customer_members (rows whose pro is member) together with their rights
 * rows in customer_qx and customer_bank_qx, keyed by the staff number in column xh. Each write
 * normalizes the member, checks it inside a transaction and commits even on refusal. Changing a
 * number moves both rights rows along. An attached Session is renamed or flagged through
 * affectsCurrentUser when its own record changes. Rights are read and set per column, limited to
 * the tickable list.
 */
#include "StaffService.h"

#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "auth/Session.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "platform/RandomCode.h"

namespace ledgora {

namespace {
const QString NoMemberChosen = QStringLiteral("请选择一位职员");
const QString MemberRole = QStringLiteral("进销存(普通用户)");
// Reserved by numberTaken, so neither a drawn nor a typed number can equal it.
const QString SuperUser = QStringLiteral("admin");

StaffMember memberFrom(const QVariantMap &row) {
    StaffMember member;
    member.number = row.value(QStringLiteral("职员编号")).toString();
    member.name = row.value(QStringLiteral("职员姓名")).toString();
    member.phone = row.value(QStringLiteral("联系电话")).toString();
    member.department = row.value(QStringLiteral("部门")).toString();
    member.address = row.value(QStringLiteral("联系地址")).toString();
    member.bankAccount = row.value(QStringLiteral("银行帐号")).toString();
    member.memo = row.value(QStringLiteral("备注")).toString();
    return member;
}

} // namespace

StaffService::StaffService(Database &db, Session *session) : m_db(db), m_session(session) {}

// False without a session or for an empty number, so an unsaved record never matches the logged-in
// user.
bool StaffService::isCurrentUser(const QString &number) const {
    return m_session && !number.isEmpty() && number == m_session->userNumber();
}

std::vector<StaffMember> StaffService::members() {
    std::vector<StaffMember> list;
    for (const QVariantMap &row :
         m_db.rows(QStringLiteral("SELECT 职员编号, 职员姓名, 联系电话, 部门, 联系地址, 银行帐号, 备注 "
                                  "FROM customer_members WHERE pro='member' ORDER BY %1")
                       .arg(m_db.rowKey())))
        list.push_back(memberFrom(row));
    return list;
}

// When numbers are duplicated, the first row in row-key order wins.
std::optional<StaffMember> StaffService::find(const QString &number) {
    const auto rows =
        m_db.rows(QStringLiteral("SELECT 职员编号, 职员姓名, 联系电话, 部门, 联系地址, 银行帐号, 备注 "
                                 "FROM customer_members WHERE 职员编号=? AND pro='member' "
                                 "ORDER BY %1 LIMIT 1")
                      .arg(m_db.rowKey()),
                  {number});
    if (rows.empty())
        return std::nullopt;
    return memberFrom(rows.front());
}

// Lists every customer_members row, whatever its pro, as number-name text; for example, 001 and 张三
// give "001-张三".
QStringList StaffService::handlerTexts() {
    QStringList texts;
    for (const QVariantMap &row :
         m_db.rows(QStringLiteral("SELECT 职员编号, 职员姓名 FROM customer_members ORDER BY %1")
                       .arg(m_db.rowKey())))
        texts.append(row.value(QStringLiteral("职员编号")).toString() + QLatin1Char('-') +
                     row.value(QStringLiteral("职员姓名")).toString());
    return texts;
}

// An unprefixed code of NumberLength characters, redrawn while numberTaken reports it as used.
QString StaffService::drawNumber() {
    return RandomCode::draw(QString(), NumberLength,
                            [this](const QString &code) { return numberTaken(code); });
}

bool StaffService::numberTaken(const QString &number) {
    // The super user's number grants every right by itself, so it stays reserved even without its row.
    if (number == SuperUser)
        return true;
    // Counts rows of any pro, so a number held by a non-member row is taken too.
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM customer_members WHERE 职员编号=?"), {number})
               .toInt() > 0;
}

bool StaffService::isMember(const QString &number) {
    return m_db.scalar(
                   QStringLiteral("SELECT count(*) FROM customer_members WHERE 职员编号=? AND pro='member'"),
                   {number})
               .toInt() > 0;
}

QString StaffService::check(const StaffMember &member, const QString &previousNumber) {
    const StaffMember m = normalized(member);
    if (m.name.isEmpty() || m.number.isEmpty())
        return QStringLiteral("职员姓名和职员编号不能为空");
    // Uniqueness is tested only when adding, or when the normalized number differs from the
    // previous one. For example, changing 001 to " 001 " trims to 001 and skips the test.
    if ((previousNumber.isEmpty() || m.number != previousNumber) && numberTaken(m.number))
        return QStringLiteral("职员编号 ") + m.number + QStringLiteral(" 已存在");
    return QString();
}

StaffService::Outcome StaffService::add(const StaffMember &member, const QString &initialPassword) {
    const StaffMember m = normalized(member);
    // The hash is made before the transaction opens, so only database work runs inside it.
    const QString hash = PasswordHash::make(initialPassword);
    // Checked inside the write, so that another program cannot take the number in between.
    Transaction transaction(m_db);
    if (const QString refusal = check(m); !refusal.isEmpty()) {
        transaction.commit(); // nothing written; a write this one joins goes on
        return {ledgora::Outcome::refusal(refusal)};
    }
    m_db.exec(
        QStringLiteral(
            "INSERT INTO customer_members (职员姓名, 职员编号, 联系电话, 部门, 联系地址, 银行帐号, 备注, "
            "权限, pro, pw) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'member', ?)"),
        {m.name, m.number, m.phone, m.department, m.address, m.bankAccount, m.memo, MemberRole, hash});
    // A rights row left behind under this number must not hand its rights to the new member.
    m_db.exec(QStringLiteral("DELETE FROM customer_qx WHERE xh=?"), {m.number});
    // The new rights row holds only xh, leaving every right column at the table's defaults.
    m_db.exec(QStringLiteral("INSERT INTO customer_qx (xh) VALUES (?)"), {m.number});
    // A new department name is added to the department list once; the NOT EXISTS guard keeps an
    // existing name from being duplicated.
    if (!m.department.isEmpty())
        m_db.exec(QStringLiteral("INSERT INTO customer_bm (部门) SELECT ? "
                                 "WHERE NOT EXISTS (SELECT 1 FROM customer_bm WHERE 部门=?)"),
                  {m.department, m.department});
    transaction.commit();
    return {};
}

StaffService::Outcome StaffService::change(const QString &previousNumber, const StaffMember &member) {
    const StaffMember m = normalized(member);
    Transaction transaction(m_db);
    // A previous number that belongs to no member gets NoMemberChosen without further checks.
    QString refusal = isMember(previousNumber) ? check(m, previousNumber) : NoMemberChosen;
    if (!refusal.isEmpty()) {
        transaction.commit();
        return {ledgora::Outcome::refusal(refusal)};
    }
    m_db.exec(
        QStringLiteral("UPDATE customer_members SET 职员姓名=?, 职员编号=?, 联系电话=?, 部门=?, 联系地址=?, "
                       "银行帐号=?, 备注=? WHERE 职员编号=? AND pro='member'"),
        {m.name, m.number, m.phone, m.department, m.address, m.bankAccount, m.memo, previousNumber});
    // Rights rows follow a changed number. Any stray row already under the new number is deleted
    // first, so the moved row is not joined by a stale one.
    if (m.number != previousNumber) {
        for (const QString &table : {QStringLiteral("customer_qx"), QStringLiteral("customer_bank_qx")}) {
            m_db.exec(QStringLiteral("DELETE FROM %1 WHERE xh=?").arg(table), {m.number});
            m_db.exec(QStringLiteral("UPDATE %1 SET xh=? WHERE xh=?").arg(table), {m.number, previousNumber});
        }
    }
    transaction.commit();
    Outcome outcome;
    // Runs after the commit, so the session is renamed only once the record change is stored.
    if (isCurrentUser(previousNumber)) {
        // The session follows its own record, or the next password check would find no such user.
        m_session->rename(m.number, m.name);
        outcome.affectsCurrentUser = true;
    }
    return outcome;
}

StaffService::Outcome StaffService::remove(const QString &number) {
    if (!isMember(number))
        return {ledgora::Outcome::refusal(NoMemberChosen)};
    Transaction transaction(m_db);
    m_db.exec(QStringLiteral("DELETE FROM customer_members WHERE 职员编号=? AND pro='member'"), {number});
    m_db.exec(QStringLiteral("DELETE FROM customer_qx WHERE xh=?"), {number});
    m_db.exec(QStringLiteral("DELETE FROM customer_bank_qx WHERE xh=?"), {number});
    transaction.commit();
    Outcome outcome;
    // Set when the removed record is the session's own user.
    outcome.affectsCurrentUser = isCurrentUser(number);
    return outcome;
}

// Built once per program run: every rights column except the administrator right, which cannot be
// ticked here.
const QStringList &StaffService::tickableRights() {
    static const QStringList rights = [] {
        QStringList all = Rights::columns();
        all.removeAll(QString::fromUtf8(Rights::Admin));
        return all;
    }();
    return rights;
}

QStringList StaffService::grantedRights(const QString &number) {
    QStringList granted;
    auto rows = m_db.rows(QStringLiteral("SELECT * FROM customer_qx WHERE xh=?"), {number});
    for (QVariantMap &row : m_db.rows(QStringLiteral("SELECT * FROM customer_bank_qx WHERE xh=?"), {number}))
        rows.push_back(std::move(row));
    // Rows from both rights tables are pooled, and a right counts as granted when any row holds 1
    // in its column. For example, 0 in customer_qx and 1 in customer_bank_qx still grants it. The
    // result follows the order of tickableRights.
    for (const QString &right : tickableRights()) {
        for (const QVariantMap &row : rows) {
            if (row.value(right).toInt() == 1) {
                granted.append(right);
                break;
            }
        }
    }
    return granted;
}

StaffService::Outcome StaffService::setRight(const QString &number, const QString &right, bool granted) {
    // Unknown rights are refused first, so only a known column name is ever spliced into the
    // UPDATE, quoted as an identifier.
    if (!tickableRights().contains(right))
        return {ledgora::Outcome::refusal(QStringLiteral("未知的权限：") + right)};
    if (!isMember(number))
        return {ledgora::Outcome::refusal(NoMemberChosen)};
    Transaction transaction(m_db);
    // Rights::keptApart decides which of the two tables stores this right.
    const QString table = Rights::keptApart(right) ? QStringLiteral("customer_bank_qx") : QStringLiteral("customer_qx");
    // A member whose rights row went missing gets one, or the tick would be lost without a word.
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE xh=?").arg(table), {number}).toInt() == 0)
        m_db.exec(QStringLiteral("INSERT INTO %1 (xh) VALUES (?)").arg(table), {number});
    m_db.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE xh=?").arg(table, Database::quoteIdentifier(right)),
              {granted ? 1 : 0, number});
    transaction.commit();
    Outcome outcome;
    outcome.affectsCurrentUser = isCurrentUser(number);
    return outcome;
}

QString StaffService::deleteQuestion(const StaffMember &member) {
    return QStringLiteral("确定要 ") + member.number + QLatin1Char('-') + member.name +
           QStringLiteral(" 吗?");
}

// Trims every field except memo, which is kept as typed.
StaffMember StaffService::normalized(const StaffMember &member) {
    StaffMember m = member;
    for (QString *text : {&m.number, &m.name, &m.phone, &m.department, &m.address, &m.bankAccount})
        *text = text->trimmed();
    return m;
}

} // namespace ledgora

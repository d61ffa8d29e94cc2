/*
 * Runs the add, rename, delete and pick rules for one category tree, income or expense, chosen by
 * the Kind given at construction. Each check method rebuilds the tree from customer_kjkm under
 * that kind's root and returns a message, empty when the step may go on. add, rename and remove
 * open a Transaction, repeat their check inside it, and commit only after their writes, returning
 * a Result whose outcome carries any refusal. A category counts as booked when customer_lsz_total
 * holds a row with its id as kmid, and a booked category may neither gain children nor be deleted.
 */
#include "CategoryService.h"

#include "db/Database.h"
#include "db/Transaction.h"

namespace ledgora {

namespace {

const QString NoSelection = QStringLiteral("请选择一个类别");
const QString Booked = QStringLiteral("此会计科目已在帐面中记录了发生金额，不能再增加子分类。");
const QString BookedDelete = QStringLiteral("此会计科目已在帐面中记录了发生金额，不能删除。");
const QString EmptyNewName = QStringLiteral("请输入名称");
const QString EmptyName = QStringLiteral("名称不能为空");
const QString NoRename = QStringLiteral("此项是系统默认项目，不能修改");
const QString NoDelete = QStringLiteral("此项是系统默认项目,不能删除");
const QString DuplicateRename = QStringLiteral("同一级别中不允许重复仓库名称");
const QString SpecialCharacters = QStringLiteral("请不要使用特殊的字符");
const QString HasChildren = QStringLiteral("不能选择一个包含有子类的类别");

// Wraps a message as a refused Result; its id stays 0.
CategoryService::Result refused(const QString &message) {
    return {Outcome::refusal(message)};
}

} // namespace

CategoryService::CategoryService(Database &db, Kind kind) : m_db(db), m_kind(kind) {}

qint64 CategoryService::rootId() const {
    return m_kind == Kind::Income ? IncomeRootId : ExpenseRootId;
}

QString CategoryService::rootName() const {
    return m_kind == Kind::Income ? QStringLiteral("其它收入") : QStringLiteral("费用支出");
}

SubjectTree CategoryService::tree() {
    return SubjectTree::read(m_db, {{rootId(), rootName()}});
}

QString CategoryService::memoOf(qint64 id) {
    return m_db.scalar(QStringLiteral("SELECT 备注 FROM customer_kjkm WHERE id=?"), {id}).toString();
}

// Only the two bracket characters are refused; every other text passes, an empty name included, so
// callers test for emptiness first.
QString CategoryService::checkName(const QString &name) {
    if (name.contains(QStringLiteral("【")) || name.contains(QStringLiteral("】")))
        return SpecialCharacters;
    return {};
}

// Gives nullptr with NoSelection in `message` both when no id is given and when the id is not in
// this kind's tree, such as a category of the other kind; on success `message` is left as it was.
const SubjectNode *CategoryService::selected(const SubjectTree &tree, std::optional<qint64> id,
                                             QString &message) {
    const SubjectNode *node = id ? tree.find(*id) : nullptr;
    if (!node)
        message = NoSelection;
    return node;
}

// The id is bound as its decimal text, not as a number.
bool CategoryService::isBooked(qint64 id) {
    return !m_db.scalar(QStringLiteral("SELECT 1 FROM customer_lsz_total WHERE kmid=? LIMIT 1"),
                        {QString::number(id)})
                .isNull();
}

// Trimmed so that padding around the stored flag still lets "1" mark a system category; a missing
// row gives an empty string.
QString CategoryService::storedSys(qint64 id) {
    return m_db.scalar(QStringLiteral("SELECT sys FROM customer_kjkm WHERE id=?"), {id}).toString().trimmed();
}

// `exceptId` leaves the renamed row itself out of the check; add passes 0.
bool CategoryService::nameTaken(const QString &parentId, const QString &name, qint64 exceptId) {
    // Names compare as text without regard to letter case, so "Rent" and "rent" are one name.
    return !m_db.scalar(QStringLiteral(
                            "SELECT 1 FROM customer_kjkm WHERE parentid=? AND lower(科目全名)=lower(?) "
                            "AND id<>? LIMIT 1"),
                        {parentId, name, exceptId})
                .isNull();
}

QString CategoryService::checkAdd(std::optional<qint64> parentId) {
    const SubjectTree current = tree();
    QString message;
    const SubjectNode *parent = selected(current, parentId, message);
    if (!parent)
        return message;
    // level() counts the root as 0, so a parent at level 4 is refused and new categories land on
    // levels 1 to 4; the refusal text differs by kind.
    if (parent->level() >= MaxLevel)
        return m_kind == Kind::Income ? QStringLiteral("不能再为此科目添加子类科目")
                                      : QStringLiteral("最多四级科目");
    if (isBooked(parent->id))
        return Booked;
    return {};
}

CategoryService::Result CategoryService::add(std::optional<qint64> parentId, const QString &name,
                                             const QString &memo) {
    // The transaction opens before the check, so the tree that checkAdd reads and the insert below
    // fall in one transaction; an early return leaves without a commit.
    Transaction transaction(m_db);
    if (const QString message = checkAdd(parentId); !message.isEmpty())
        return refused(message);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return refused(EmptyNewName);
    if (const QString message = checkName(trimmed); !message.isEmpty())
        return refused(message);
    // Dereferencing is sound here because checkAdd refuses an empty parentId. The parentid column
    // is written as text.
    const QString parentText = QString::number(*parentId);
    if (nameTaken(parentText, trimmed, 0))
        return refused(m_kind == Kind::Income ? QStringLiteral("同一级别中不允许重复名称")
                                              : QStringLiteral("同一级别中不允许重复仓库名称"));
    // New rows are always 'class' rows with sys '0', so they never count as system categories and
    // readRows picks them up.
    m_db.exec(QStringLiteral("INSERT INTO customer_kjkm(科目全名, parentid, pro, sys, 备注) "
                             "VALUES(?, ?, 'class', '0', ?)"),
              {trimmed, parentText, memo});
    const qint64 id = m_db.lastInsertId();
    transaction.commit();
    return {{}, id};
}

CategoryService::Editable CategoryService::checkRename(std::optional<qint64> id) {
    const SubjectTree current = tree();
    Editable editable;
    const SubjectNode *node = selected(current, id, editable.message);
    if (!node)
        return editable;
    // The root counts as a system item even though it has no row of its own in customer_kjkm.
    if (node->isRoot() || storedSys(node->id) == QLatin1String("1")) {
        editable.message = NoRename;
        return editable;
    }
    editable.name = node->name;
    editable.memo = memoOf(node->id);
    return editable;
}

CategoryService::Result CategoryService::rename(std::optional<qint64> id, const QString &name,
                                                const QString &memo) {
    Transaction transaction(m_db);
    if (const Editable editable = checkRename(id); !editable.ok())
        return refused(editable.message);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return refused(EmptyName);
    if (const QString message = checkName(trimmed); !message.isEmpty())
        return refused(message);
    // The tree is read again because checkRename's copy is local to it; find succeeds since
    // checkRename passed, and the node is not the root, so its parent exists.
    const SubjectTree current = tree();
    const SubjectNode *node = current.find(*id);
    if (nameTaken(QString::number(node->parent->id), trimmed, node->id))
        return refused(DuplicateRename);
    m_db.exec(QStringLiteral("UPDATE customer_kjkm SET 备注=?, 科目全名=? WHERE id=?"),
              {memo, trimmed, node->id});
    transaction.commit();
    return {{}, node->id};
}

QString CategoryService::checkDelete(std::optional<qint64> id) {
    const SubjectTree current = tree();
    QString message;
    const SubjectNode *node = selected(current, id, message);
    if (!node)
        return message;
    if (node->isRoot() || storedSys(node->id) == QLatin1String("1"))
        return NoDelete;
    // The month-end statements sum the ledger by category, so a booked category must stay.
    for (const SubjectNode *member : SubjectTree::branch(node))
        if (isBooked(member->id))
            return BookedDelete;
    return {};
}

QString CategoryService::deleteQuestion(const QString &name) {
    return name + QStringLiteral("属下的所有子分类都将会被删除,确定要 ") + name + QStringLiteral(" 吗?");
}

CategoryService::Result CategoryService::remove(std::optional<qint64> id) {
    Transaction transaction(m_db);
    if (const QString message = checkDelete(id); !message.isEmpty())
        return refused(message);
    const SubjectTree current = tree();
    // branch lists each node before its descendants, so parents are deleted before their children;
    // the transaction makes the whole branch go or stay together.
    for (const SubjectNode *member : SubjectTree::branch(current.find(*id)))
        m_db.exec(QStringLiteral("DELETE FROM customer_kjkm WHERE id=?"), {member->id});
    transaction.commit();
    return {{}, *id};
}

// Only leaves may be picked; a root with no categories under it is also a leaf and passes.
QString CategoryService::checkPick(std::optional<qint64> id) {
    const SubjectTree current = tree();
    QString message;
    const SubjectNode *node = selected(current, id, message);
    if (!node)
        return message;
    return node->hasChildren() ? HasChildren : QString();
}

} // namespace ledgora

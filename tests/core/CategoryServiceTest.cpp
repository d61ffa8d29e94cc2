/*
 * Tests CategoryService on the expense and income trees stored in customer_kjkm: add, rename,
 * delete and pick. Each refusal is checked by its exact message, and refusals and failures must
 * leave the row count unchanged. Both services share one Database over fresh books whose rows the
 * tests use by id. 47 is the expense root and 39 the income root; 49 has children, 50 is a leaf,
 * 53 is 房租, and 40 to 45 are income children.
 */
#include "basedata/CategoryService.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class Categories : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    CategoryService expenses{db, CategoryService::Kind::Expense};
    CategoryService income{db, CategoryService::Kind::Income};

    // Adds with an empty memo and records a failed expectation when refused, still returning
    // result.id.
    qint64 added(CategoryService &service, qint64 parent, const QString &name) {
        const CategoryService::Result result = service.add(parent, name, QString());
        EXPECT_TRUE(result.ok()) << result.message.toStdString();
        return result.id;
    }
    // A customer_lsz_total row with kmid set to the id counts as booked, whatever the amount.
    void book(qint64 id) {
        db.exec(QStringLiteral("INSERT INTO customer_lsz_total(金额, kmid) VALUES(0, ?)"),
                {QString::number(id)});
    }
    int subjectCount() { return db.scalar(QStringLiteral("SELECT count(*) FROM customer_kjkm")).toInt(); }
    // An empty map for a missing id lets tests assert deletion with isEmpty.
    QVariantMap row(qint64 id) {
        const auto rows = db.rows(QStringLiteral("SELECT * FROM customer_kjkm WHERE id=?"), {id});
        return rows.empty() ? QVariantMap() : rows.front();
    }
};

} // namespace

TEST_F(Categories, AddWritesAUserCategoryUnderTheParent) {
    // The name is trimmed while the memo keeps its newline. The row gets parentid 49, pro class
    // and sys 0, and the in-memory tree links it under 49.
    const CategoryService::Result result =
        expenses.add(49, QStringLiteral(" 加班费 "), QStringLiteral("按小时\n计"));
    ASSERT_TRUE(result.ok());
    const QVariantMap stored = row(result.id);
    EXPECT_EQ(stored.value(QStringLiteral("科目全名")).toString(), QStringLiteral("加班费"));
    EXPECT_EQ(stored.value(QStringLiteral("parentid")).toString(), QStringLiteral("49"));
    EXPECT_EQ(stored.value(QStringLiteral("pro")).toString(), QStringLiteral("class"));
    EXPECT_EQ(stored.value(QStringLiteral("sys")).toString(), QStringLiteral("0"));
    EXPECT_EQ(expenses.memoOf(result.id), QStringLiteral("按小时\n计"));
    EXPECT_EQ(expenses.tree().find(result.id)->parent->id, 49);
}

TEST_F(Categories, LevelFourIsTheDeepest) {
    struct Case {
        CategoryService *service;
        qint64 root;
        const char *limit;
    };
    // Each kind builds root→one→two→three→four; four reports level 4, so the root counts as level
    // 0. Adding under three is still allowed, but under four checkAdd and add return the kind's
    // own limit message and no row is written.
    for (const Case &c :
         {Case{&expenses, 47, "最多四级科目"}, Case{&income, 39, "不能再为此科目添加子类科目"}}) {
        const qint64 one = added(*c.service, c.root, QStringLiteral("一级"));
        const qint64 two = added(*c.service, one, QStringLiteral("二级"));
        const qint64 three = added(*c.service, two, QStringLiteral("三级"));
        EXPECT_TRUE(c.service->checkAdd(three).isEmpty());
        const qint64 four = added(*c.service, three, QStringLiteral("四级"));
        EXPECT_EQ(c.service->tree().find(four)->level(), 4);
        const int before = subjectCount();
        EXPECT_EQ(c.service->checkAdd(four), QString::fromUtf8(c.limit));
        EXPECT_EQ(c.service->add(four, QStringLiteral("五级"), QString()).message,
                  QString::fromUtf8(c.limit));
        EXPECT_EQ(subjectCount(), before);
    }
}

TEST_F(Categories, AddIsRefusedWithTheRightMessage) {
    // Booking 53 makes it refuse children.
    book(53); // 房租, even though the amount booked is zero
    struct Case {
        CategoryService *service;
        std::optional<qint64> parent;
        const char *name;
        const char *message;
    };
    // Covers a missing parent, a parent from the other tree, a booked parent, an empty or blank
    // name, a bracketed name, and a sibling duplicate. The duplicate message differs between the
    // expense and income services.
    const Case cases[] = {
        {&expenses, std::nullopt, "新", "请选择一个类别"},
        {&expenses, 40, "新", "请选择一个类别"}, // an income category is not in the expense tree
        {&expenses, 53, "新", "此会计科目已在帐面中记录了发生金额，不能再增加子分类。"},
        {&expenses, 47, "", "请输入名称"},
        {&expenses, 47, "  ", "请输入名称"},
        {&expenses, 47, "【新】", "请不要使用特殊的字符"},
        {&expenses, 47, "房租", "同一级别中不允许重复仓库名称"},
        {&income, 39, "租金收入", "同一级别中不允许重复名称"},
    };
    const int before = subjectCount();
    for (const Case &c : cases)
        EXPECT_EQ(c.service->add(c.parent, QString::fromUtf8(c.name), QString()).message,
                  QString::fromUtf8(c.message))
            << c.name << " " << c.message;
    EXPECT_EQ(subjectCount(), before);
}

TEST_F(Categories, SameNameIsAllowedUnderDifferentParentsOnly) {
    // The same name under 49 and 48 is accepted; the later lower-case "misc" under 49 still
    // clashes, so the comparison ignores case.
    added(expenses, 49, QStringLiteral("Misc"));
    added(expenses, 48, QStringLiteral("Misc"));
    EXPECT_EQ(expenses.add(49, QStringLiteral("misc"), QString()).message,
              QStringLiteral("同一级别中不允许重复仓库名称"));
}

TEST_F(Categories, RenameKeepsSiblingNamesApartAndAllowsTheOwnName) {
    // Renaming to its own name is not a duplicate, and the memo is replaced.
    EXPECT_TRUE(expenses.rename(53, QStringLiteral("房租"), QStringLiteral("新备注")).ok());
    EXPECT_EQ(expenses.memoOf(53), QStringLiteral("新备注"));
    EXPECT_EQ(expenses.rename(53, QStringLiteral("水电费"), QString()).message,
              QStringLiteral("同一级别中不允许重复仓库名称"));
    // The income window words the rename duplicate the same way.
    EXPECT_EQ(income.rename(40, QStringLiteral("服务收入"), QString()).message,
              QStringLiteral("同一级别中不允许重复仓库名称"));
    // An empty rename has its own message, unlike add's.
    EXPECT_EQ(expenses.rename(53, QString(), QString()).message, QStringLiteral("名称不能为空"));
    EXPECT_EQ(expenses.rename(53, QStringLiteral("房】租"), QString()).message,
              QStringLiteral("请不要使用特殊的字符"));
    EXPECT_EQ(expenses.rename(std::nullopt, QStringLiteral("x"), QString()).message,
              QStringLiteral("请选择一个类别"));
    // A name used under another parent is free.
    EXPECT_TRUE(expenses.rename(50, QStringLiteral("房租"), QString()).ok());
    EXPECT_EQ(row(53).value(QStringLiteral("科目全名")).toString(), QStringLiteral("房租"));
    EXPECT_EQ(row(50).value(QStringLiteral("科目全名")).toString(), QStringLiteral("房租"));
}

TEST_F(Categories, RootAndSystemItemsAreNeitherRenamedNorDeleted) {
    // sys='1' locks an item, while the root is locked by position even after its sys is set to
    // '0'. Both kinds of item refuse rename and delete with these messages and keep their rows.
    const qint64 locked = added(expenses, 47, QStringLiteral("系统项"));
    db.exec(QStringLiteral("UPDATE customer_kjkm SET sys='1' WHERE id=?"), {locked});
    db.exec(QStringLiteral(
        "UPDATE customer_kjkm SET sys='0' WHERE id=47")); // the root is refused whatever it says
    for (const qint64 id : {qint64(47), locked}) {
        EXPECT_EQ(expenses.checkRename(id).message, QStringLiteral("此项是系统默认项目，不能修改"));
        EXPECT_EQ(expenses.rename(id, QStringLiteral("新"), QString()).message,
                  QStringLiteral("此项是系统默认项目，不能修改"));
        EXPECT_EQ(expenses.checkDelete(id), QStringLiteral("此项是系统默认项目,不能删除"));
        EXPECT_EQ(expenses.remove(id).message, QStringLiteral("此项是系统默认项目,不能删除"));
        EXPECT_FALSE(row(id).isEmpty());
    }
    EXPECT_EQ(row(47).value(QStringLiteral("科目全名")).toString(), QStringLiteral("费用支出"));
    // For an editable item, checkRename hands back the current name to prefill the edit.
    const CategoryService::Editable editable = expenses.checkRename(49);
    EXPECT_TRUE(editable.ok());
    EXPECT_EQ(editable.name, QStringLiteral("人员费用"));
}

TEST_F(Categories, DeleteRemovesTheWholeBranchDepthFirst) {
    const qint64 a = added(expenses, 47, QStringLiteral("甲"));
    const qint64 b = added(expenses, a, QStringLiteral("乙"));
    const qint64 c = added(expenses, b, QStringLiteral("丙"));
    const qint64 d = added(expenses, c, QStringLiteral("丁"));
    const qint64 b2 = added(expenses, a, QStringLiteral("乙二"));
    const int before = subjectCount();
    // The confirmation text embeds the name twice.
    EXPECT_EQ(CategoryService::deleteQuestion(QStringLiteral("甲")),
              QStringLiteral("甲属下的所有子分类都将会被删除,确定要 甲 吗?"));
    // a plus its four descendants go, five rows in all, while the unrelated 53 stays.
    ASSERT_TRUE(expenses.remove(a).ok());
    EXPECT_EQ(subjectCount(), before - 5);
    for (const qint64 id : {a, b, c, d, b2})
        EXPECT_TRUE(row(id).isEmpty()) << id;
    EXPECT_FALSE(row(53).isEmpty());
}

TEST_F(Categories, FailedDeleteLeavesTheBranchWhole) {
    const qint64 a = added(expenses, 47, QStringLiteral("甲"));
    added(expenses, a, QStringLiteral("乙"));
    added(expenses, a, QStringLiteral("丙"));
    const int before = subjectCount();
    // Fail each statement in turn until the delete goes through: every failure leaves all rows.
    int failures = 0;
    // Every injected failure must leave all rows, showing the whole branch delete is one
    // transaction. The loop ends at the first n that lets it through, and the injector is then
    // disarmed.
    for (int n = 1;; ++n) {
        db.failAfter(n);
        try {
            ASSERT_TRUE(expenses.remove(a).ok());
            db.failAfter(0);
            break;
        } catch (const DbError &) {
            ++failures;
            ASSERT_EQ(subjectCount(), before) << n;
        }
    }
    EXPECT_GE(failures, 4); // at least the three deletes and the commit could fail
    EXPECT_EQ(subjectCount(), before - 3);
}

TEST_F(Categories, BookedCategoryOrBranchIsNotDeleted) {
    const qint64 a = added(expenses, 47, QStringLiteral("甲"));
    const qint64 b = added(expenses, a, QStringLiteral("乙"));
    // Booking b blocks deleting b itself and its ancestor a, since a's branch contains it.
    book(b);
    const int before = subjectCount();
    for (const qint64 id : {a, b})
        EXPECT_EQ(expenses.remove(id).message,
                  QStringLiteral("此会计科目已在帐面中记录了发生金额，不能删除。"));
    EXPECT_EQ(subjectCount(), before);
}

TEST_F(Categories, PickerTakesOnlyCategoriesWithoutChildren) {
    // Items with children are refused, the root included, while the leaf 50 is accepted.
    EXPECT_EQ(expenses.checkPick(49), QStringLiteral("不能选择一个包含有子类的类别"));
    EXPECT_EQ(expenses.checkPick(47), QStringLiteral("不能选择一个包含有子类的类别"));
    EXPECT_TRUE(expenses.checkPick(50).isEmpty());
    EXPECT_EQ(expenses.checkPick(std::nullopt), QStringLiteral("请选择一个类别"));
    // Removing every income child leaves root 39 childless, which makes it pickable.
    for (const qint64 id : {40, 41, 42, 43, 44, 45})
        ASSERT_TRUE(income.remove(id).ok());
    EXPECT_TRUE(income.checkPick(39).isEmpty()); // the bare root may be chosen
}

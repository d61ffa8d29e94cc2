/*
 * Tests SubjectTree, which arranges subject rows, each naming its parent by id text, into trees
 * under the given roots. Two tests read customer_kjkm of fresh books through accounts() and
 * read(). The others feed rows to build() directly to fix how rows are attached. outline()
 * flattens a tree depth first into indented name#id lines, so a whole tree is compared as one
 * list.
 */
#include "basedata/SubjectTree.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Indent is two spaces per level(). Roots have no indent, so a root's grandchild gets four spaces.
QStringList outline(const SubjectTree &tree) {
    QStringList lines;
    for (const SubjectNode *node : tree.depthFirst())
        lines << QString(node->level() * 2, QLatin1Char(' ')) + node->name + QLatin1Char('#') +
                     QString::number(node->id);
    return lines;
}

class SubjectTreeBooks : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};

    // Inserts a non-system row with sys '0' and a memo of the name followed by 的备注, and returns
    // its new id. A row with another pro, like det below, is left out of the trees.
    qint64 addSubject(const QString &name, const QString &parentId,
                      const QString &pro = QStringLiteral("class")) {
        db.exec(QStringLiteral(
                    "INSERT INTO customer_kjkm(科目全名, parentid, pro, sys, 备注) VALUES(?, ?, ?, '0', ?)"),
                {name, parentId, pro, name + QStringLiteral("的备注")});
        return db.lastInsertId();
    }
};

} // namespace

TEST_F(SubjectTreeBooks, FreshBooksShowJustTheTwoAccountRoots) {
    const SubjectTree tree = SubjectTree::accounts(db);
    ASSERT_EQ(tree.roots().size(), 2u);
    EXPECT_EQ(outline(tree), (QStringList{QStringLiteral("现金#24"), QStringLiteral("银行存款#25")}));
    EXPECT_TRUE(tree.roots()[0]->isRoot());
    EXPECT_FALSE(tree.roots()[1]->hasChildren());
}

TEST_F(SubjectTreeBooks, AccountTreeHoldsOnlyWhatDescendsFromCashAndBank) {
    const qint64 icbc = addSubject(QStringLiteral("工商银行"), QStringLiteral("25"));
    addSubject(QStringLiteral("基本户"), QString::number(icbc));
    addSubject(QStringLiteral("零用金"), QStringLiteral("24"));
    addSubject(QStringLiteral("餐费"), QStringLiteral("47"));
    addSubject(QStringLiteral("不是科目"), QStringLiteral("24"), QStringLiteral("det"));

    // Ids follow insert order: icbc, then 基本户 at icbc+1, 零用金 at icbc+2 and 餐费 at icbc+3. The 餐费
    // row under 47 and the det row under 24 are left out of the account tree.
    EXPECT_EQ(
        outline(SubjectTree::accounts(db)),
        (QStringList{QStringLiteral("现金#24"), QStringLiteral("  零用金#") + QString::number(icbc + 2),
                     QStringLiteral("银行存款#25"), QStringLiteral("  工商银行#") + QString::number(icbc),
                     QStringLiteral("    基本户#") + QString::number(icbc + 1)}));

    // The category tree of the same books sees neither the accounts nor their children.
    const SubjectTree expenses = SubjectTree::read(db, {{47, QStringLiteral("费用支出")}});
    EXPECT_EQ(expenses.find(icbc), nullptr);
    ASSERT_NE(expenses.find(icbc + 3), nullptr);
    EXPECT_EQ(expenses.find(icbc + 3)->memo, QStringLiteral("餐费的备注"));
    EXPECT_EQ(expenses.find(50)->level(), 2); // 工资 under 人员费用
}

// Row 30 names 31 as its parent, a higher id, so it is not attached and find(30) returns nullptr.
// Row 32 also names 31, but as a lower parent id, so it lands under 父.
TEST(SubjectTree, RowWhoseParentHasAHigherIdIsNotAttached) {
    const SubjectTree tree = SubjectTree::build({{24, QStringLiteral("现金")}},
                                                {{30, QStringLiteral("31"), QStringLiteral("孤儿"), {}, {}},
                                                 {31, QStringLiteral("24"), QStringLiteral("父"), {}, {}},
                                                 {32, QStringLiteral("31"), QStringLiteral("子"), {}, {}}});
    EXPECT_EQ(outline(tree), (QStringList{QStringLiteral("现金#24"), QStringLiteral("  父#31"),
                                          QStringLiteral("    子#32")}));
    EXPECT_EQ(tree.find(30), nullptr);
}

TEST(SubjectTree, RowIsAttachedUnderEveryNodeWithItsParentId) {
    // The same id as two roots: each copy gets the child, and the child's own children twice too.
    const SubjectTree tree = SubjectTree::build({{5, QStringLiteral("甲")}, {5, QStringLiteral("乙")}},
                                                {{6, QStringLiteral("5"), QStringLiteral("子"), {}, {}},
                                                 {7, QStringLiteral("6"), QStringLiteral("孙"), {}, {}},
                                                 {8, QStringLiteral("mother"), QStringLiteral("顶"), {}, {}},
                                                 {9, QStringLiteral(" 5 "), QStringLiteral("空格"), {}, {}},
                                                 {10, QStringLiteral("10"), QStringLiteral("自己"), {}, {}}});
    // The parent text " 5 " still matches 5, so it is trimmed before comparing. "mother" matches
    // no node, and row 10, which names itself as parent, is not attached.
    EXPECT_EQ(outline(tree),
              (QStringList{QStringLiteral("甲#5"), QStringLiteral("  子#6"), QStringLiteral("    孙#7"),
                           QStringLiteral("  空格#9"), QStringLiteral("乙#5"), QStringLiteral("  子#6"),
                           QStringLiteral("    孙#7"), QStringLiteral("  空格#9")}));
}

// branch lists the node itself first, then each child in row order followed by its whole subtree
// before the next child: 60, then 61 and its 64, then 63. 62 sits under 47 and is not included.
TEST(SubjectTree, BranchListsEachChildFollowedByWhatIsBelowIt) {
    const SubjectTree tree = SubjectTree::build({{47, QStringLiteral("费用支出")}},
                                                {{60, QStringLiteral("47"), QStringLiteral("a"), {}, {}},
                                                 {61, QStringLiteral("60"), QStringLiteral("a1"), {}, {}},
                                                 {62, QStringLiteral("47"), QStringLiteral("b"), {}, {}},
                                                 {63, QStringLiteral("60"), QStringLiteral("a2"), {}, {}},
                                                 {64, QStringLiteral("61"), QStringLiteral("a1x"), {}, {}}});
    std::vector<qint64> ids;
    for (const SubjectNode *node : SubjectTree::branch(tree.find(60)))
        ids.push_back(node->id);
    EXPECT_EQ(ids, (std::vector<qint64>{60, 61, 64, 63}));
}

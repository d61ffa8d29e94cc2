/*
 * Tests PartnerGroups adding, renaming, deleting and moving, together with the tree rows
 * PartnerBook reads back. PartnerBranch builds a branch three groups deep with a partner at each
 * level, plus an unrelated group and partner beside it. Delete tests use that branch to show that
 * any balance inside it blocks the whole delete, and that tree and profile rows all go or all
 * stay. Rename wording depends on whether the caller is the list or the tree.
 */
#include "PartnerFixture.h"
#include "db/DbError.h"

using namespace ledgora;
using test::PartnerBooks;

namespace {

constexpr qint64 Root = PartnerTreeKeys::Root;
// remove puts the name of the node it was called on in front of this suffix.
const QString Owing = QStringLiteral("或其下级某单位的应收应付款存在金额，不能删除。");

// A branch three levels deep with a partner at each level and an unrelated group beside it.
class PartnerBranch : public PartnerBooks {
protected:
    // All ids are filled in by SetUp, in the order the rows are created.
    qint64 top = 0, child = 0, grandchild = 0, inTop = 0, inChild = 0, inGrandchild = 0, other = 0,
           outside = 0;

    void SetUp() override {
        PartnerBooks::SetUp();
        top = group(Root, QStringLiteral("供应商"));
        child = group(top, QStringLiteral("华东"));
        grandchild = group(child, QStringLiteral("上海"));
        inTop = partner(top, QStringLiteral("甲"), QStringLiteral("C10000000"));
        inChild = partner(child, QStringLiteral("乙"), QStringLiteral("C20000000"));
        inGrandchild = partner(grandchild, QStringLiteral("丙"), QStringLiteral("C30000000"));
        other = group(Root, QStringLiteral("其他"));
        outside = partner(other, QStringLiteral("丁"), QStringLiteral("C40000000"));
    }
    // Counts tree rows and profile rows together; groups have no profile, so the untouched branch
    // of three groups and three partners gives 9.
    int rowsLeft(const QList<qint64> &ids) {
        int n = 0;
        for (qint64 id : ids)
            n += count(QStringLiteral("customer_wldw"), QStringLiteral("id=?"), {id}) +
                 count(QStringLiteral("Temployee"), QStringLiteral("selfid=?"), {QString::number(id)});
        return n;
    }
};

} // namespace

// At the top level a group name clashes with partners as well as groups, including the system
// group's name; below it only sibling groups count.
TEST_F(PartnerBooks, AddGroup_NamesMustDifferWithinTheirLevel) {
    partner(Root, QStringLiteral("东方纸业"), QStringLiteral("C10000000"));
    const qint64 g = group(Root, QStringLiteral("供应商"));
    partner(g, QStringLiteral("华东"), QStringLiteral("C20000000"));

    EXPECT_EQ(groups.add(Root, QStringLiteral("东方纸业")).message,
              QStringLiteral("同一级别中名称不允许重复"))
        << "at the top level partners count too";
    EXPECT_EQ(groups.add(Root, QStringLiteral("成交客户")).message,
              QStringLiteral("同一级别中名称不允许重复"));
    EXPECT_TRUE(groups.add(g, QStringLiteral("华东")).ok()) << "below the top level only groups count";
    EXPECT_EQ(groups.add(g, QStringLiteral("华东")).message, QStringLiteral("同一级别中名称不允许重复"));
    // 22 is a different level from g, so the same name is allowed there.
    EXPECT_TRUE(groups.add(22, QStringLiteral("供应商")).ok()) << "another level";
    EXPECT_EQ(groups.add(g, QStringLiteral(" ")).message, QStringLiteral("名称不能为空"));
    EXPECT_EQ(groups.add(g, QStringLiteral("合计")).message, QStringLiteral("名称不允许使用此类关键单词"));

    // A top-level group stores parent mother, pro class and the number -.
    const auto row = book.read(g);
    EXPECT_EQ(row->parentId, QStringLiteral("mother"));
    EXPECT_EQ(row->pro, QStringLiteral("class"));
    EXPECT_EQ(row->fields.number, QStringLiteral("-"));
}

TEST_F(PartnerBooks, RenameGroup_RefusesSystemGroupsKeywordsAndSiblingNames) {
    const qint64 g = group(Root, QStringLiteral("供应商"));
    const qint64 a = group(g, QStringLiteral("华东"));
    group(g, QStringLiteral("华南"));
    using From = PartnerGroups::From;
    EXPECT_EQ(book.editRefusal(22), QStringLiteral("系统默认分类,不能修改"));
    EXPECT_EQ(book.editRefusal(g), QString());
    // These three refusals read the same for both callers.
    for (From from : {From::List, From::Tree}) {
        EXPECT_EQ(groups.rename(22, QStringLiteral("老客户"), from).message,
                  QStringLiteral("系统默认分类,不能修改"));
        EXPECT_EQ(groups.rename(a, QString(), from).message, QStringLiteral("名称不能为空"));
        EXPECT_EQ(groups.rename(a, QStringLiteral("合计"), from).message,
                  QStringLiteral("名称不允许使用此类关键单词"));
    }
    // Only the sibling-name refusal changes its wording with the caller.
    EXPECT_EQ(groups.rename(a, QStringLiteral("华南"), From::List).message,
              QStringLiteral("同一单位级别中不允许重复名称"));
    EXPECT_EQ(groups.rename(a, QStringLiteral("华南"), From::Tree).message,
              QStringLiteral("同一级别中不允许重复名称"));
    EXPECT_TRUE(groups.rename(a, QStringLiteral("华东"), From::Tree).ok()) << "its own name is no clash";
    // The top-level group's name is taken at another level only, so renaming to it is allowed.
    EXPECT_TRUE(groups.rename(a, QStringLiteral("供应商"), From::List).ok());
    EXPECT_EQ(book.read(a)->fields.name, QStringLiteral("供应商"));
    EXPECT_EQ(book.read(22)->fields.name, QStringLiteral("成交客户"));
}

// The grandchild partner's balance of 10000 - 2500 blocks deleting it and every group above it,
// each refusal starting with the name passed to remove.
TEST_F(PartnerBranch, Delete_RefusedAsAWholeByAGrandchildsBalance) {
    post(inGrandchild, 10000, 2500);
    const QList<qint64> branch{top, child, grandchild, inTop, inChild, inGrandchild};

    EXPECT_EQ(groups.remove(top).message, QStringLiteral("供应商") + Owing);
    EXPECT_EQ(groups.remove(child).message, QStringLiteral("华东") + Owing);
    EXPECT_EQ(groups.remove(inGrandchild).message, QStringLiteral("丙") + Owing);
    // Nothing in the branch was deleted: six tree rows and three profiles remain.
    EXPECT_EQ(rowsLeft(branch), 9);
    // inTop has no ledger rows, so it can be removed on its own.
    EXPECT_TRUE(groups.remove(inTop).ok()) << "a partner without balance goes alone";
}

// The grandchild's rows net to zero, and outside's balance does not count because outside sits in
// another branch.
TEST_F(PartnerBranch, Delete_RemovesTheWholeBranchWhenEveryBalanceIsZero) {
    post(inGrandchild, 10000, 0);
    post(inGrandchild, 0, 10000);
    post(outside, 500, 0);

    // branch lists depth first: the group, its own partners, then each subgroup followed by that
    // subgroup's contents.
    EXPECT_EQ(groups.branch(top), (QList<qint64>{top, inTop, child, inChild, grandchild, inGrandchild}));
    const PartnerOutcome removed = groups.remove(top);
    ASSERT_TRUE(removed.ok()) << removed.message.toStdString();
    EXPECT_EQ(removed.ids.size(), 6u);
    EXPECT_EQ(rowsLeft({top, child, grandchild, inTop, inChild, inGrandchild}), 0);
    // The other group's tree row plus outside's tree and profile rows make 3.
    EXPECT_EQ(rowsLeft({other, outside}), 3);
    EXPECT_EQ(count(QStringLiteral("customer_wldw"), QStringLiteral("id IN (22, 24)")), 2);
}

TEST_F(PartnerBranch, Delete_FailingHalfWayDeletesNothing) {
    // The trigger aborts only the delete of the grandchild group, partway through the branch.
    db.execScript(
        QStringLiteral("CREATE TRIGGER keep_shanghai BEFORE DELETE ON customer_wldw WHEN old.单位名称='上海' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    EXPECT_THROW(groups.remove(top), DbError);
    // All nine rows are back, so the deletes that ran before the abort were undone as well.
    EXPECT_EQ(rowsLeft({top, child, grandchild, inTop, inChild, inGrandchild}), 9);
}

TEST_F(PartnerBooks, Delete_SystemGroupIsRefused) {
    EXPECT_EQ(groups.remove(22).message, QStringLiteral("系统默认分类,不能修改"));
    EXPECT_EQ(groups.remove(24).message, QStringLiteral("系统默认分类,不能修改"));
    EXPECT_EQ(count(QStringLiteral("customer_wldw"), QStringLiteral("id IN (22, 24)")), 2);
}

// Partners under 22 first carry the closed class; moving them to Root sets both parent columns to
// mother and resets the class to other.
TEST_F(PartnerBooks, Move_PutsPartnersIntoTheTargetAndMarksTheirProfilesOther) {
    const qint64 g = group(Root, QStringLiteral("供应商"));
    const qint64 a = partner(22, QStringLiteral("甲"), QStringLiteral("C10000000"));
    const qint64 b = partner(22, QStringLiteral("乙"), QStringLiteral("C20000000"));
    ASSERT_EQ(profile(a, "FClientClass"), QStringLiteral("成交客户"));

    const PartnerOutcome toRoot = groups.move({a, b, g}, Root);
    ASSERT_TRUE(toRoot.ok());
    // Groups in the moved list are skipped and left out of ids.
    EXPECT_EQ(toRoot.ids, (std::vector<qint64>{a, b})) << "groups are not moved";
    for (qint64 id : {a, b}) {
        EXPECT_EQ(book.read(id)->parentId, QStringLiteral("mother"));
        EXPECT_EQ(profile(id, "parentid"), QStringLiteral("mother"));
        EXPECT_EQ(profile(id, "FClientClass"), QStringLiteral("other"));
    }
    EXPECT_EQ(book.read(g)->parentId, QStringLiteral("mother"));

    ASSERT_TRUE(groups.move({a}, g).ok());
    EXPECT_EQ(book.read(a)->parentId, QString::number(g));
    // The target must be a group, and the refused move leaves b where it was.
    EXPECT_EQ(groups.move({b}, a).message, QStringLiteral("请选择一个客户类别")) << "a partner is no target";
    EXPECT_EQ(book.read(b)->parentId, QStringLiteral("mother"));
}

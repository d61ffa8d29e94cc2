/*
 * Exercises PartnerBook and PartnerNumbers against fresh books from the PartnerBooks fixture: how
 * partner numbers are drawn, what adding a partner writes, which refusal wins when several fields
 * are bad, and how contents reports children with balances. Every partner lives in two tables, a
 * tree row in customer_wldw and a profile row in Temployee whose selfid holds the partner id as
 * text, and the tests check that both stay in step. Refused or failing writes must leave neither
 * table changed. Balances come from ledger rows the fixture's post inserts directly.
 */
#include "PartnerFixture.h"
#include "basedata/partners/PartnerNumbers.h"
#include "platform/RandomCode.h"

#include <QRegularExpression>

using namespace ledgora;
using test::PartnerBooks;

namespace {
constexpr qint64 Root = PartnerTreeKeys::Root;
}

// The digits are random, so the shape is checked over 200 draws; a single draw could miss a 9 by
// chance.
TEST_F(PartnerBooks, Numbers_AreCAndEightDigitsWithoutNine) {
    const QRegularExpression shape(QStringLiteral("^C[0-8]{8}$"));
    for (int i = 0; i < 200; ++i) {
        const QString number = PartnerNumbers::generate(db);
        ASSERT_TRUE(shape.match(number).hasMatch()) << number.toStdString();
    }
}

TEST_F(PartnerBooks, Numbers_DrawAgainWhileTheNumberIsTaken) {
    // Takes the all-zero number first, so the first draw below is bound to collide.
    partner(Root, QStringLiteral("甲"), QStringLiteral("C00000000"));
    int calls = 0;
    // The first eight digit calls return 0 and build the taken C00000000, so generate must draw
    // again; calls nine to sixteen return 1 and give C11111111. A count of 16 proves eight digits
    // per draw and exactly one redraw.
    RandomCode::setDigitSource([&calls] { return calls++ < 8 ? 0 : 1; });
    const QString number = PartnerNumbers::generate(db);
    // The digit source is class-level state, so it is reset before any expectation runs and later
    // tests draw random digits again.
    RandomCode::setDigitSource({});
    EXPECT_EQ(number, QStringLiteral("C11111111"));
    EXPECT_EQ(calls, 16);
}

// Profile columns that PartnerFields does not carry get fixed values, and the three date columns
// take the fixture's fixed clock day.
TEST_F(PartnerBooks, Add_WritesPartnerAndProfileWithFixedValues) {
    const qint64 g = group(Root, QStringLiteral("供应商"));
    const qint64 id = partner(g, QStringLiteral("东方纸业"), QStringLiteral("C12345678"));

    const auto row = book.read(id);
    ASSERT_TRUE(row);
    // The tree row keeps the parent group's id as text.
    EXPECT_EQ(row->parentId, QString::number(g));
    EXPECT_EQ(row->pro, QStringLiteral("det"));
    EXPECT_EQ(row->sys, QStringLiteral("0"));
    EXPECT_EQ(row->fields.contact, QStringLiteral("王立"));
    EXPECT_EQ(row->fields.sex, QStringLiteral("女"));

    const QVariantMap p =
        db.rows(QStringLiteral("SELECT * FROM Temployee WHERE selfid=?"), {QString::number(id)}).at(0);
    // FClientClass is other and khflag excess because g is an ordinary top-level group; the next
    // test shows the system groups changing both.
    const std::pair<const char *, QString> expected[] = {
        {"FClientName", QStringLiteral("东方纸业")},
        {"FSerialNo", QStringLiteral("C12345678")},
        {"FCompanyTel", QStringLiteral("021-5555")},
        {"FLinkman", QStringLiteral("王立")},
        {"FCompanyAdd", QStringLiteral("上海市")},
        {"parentid", QString::number(g)},
        {"sys", QStringLiteral("0")},
        {"pro", QStringLiteral("det")},
        {"FClientClass", QStringLiteral("other")},
        {"Fsex", QStringLiteral("女")},
        {"FNY", QStringLiteral("否")},
        {"FDegree", QStringLiteral("请选择")},
        {"FFlag", QStringLiteral("Y")},
        {"Fint", QStringLiteral("2")},
        {"FCreatetime", QStringLiteral("2026-03-07")},
        {"Fcalltime", QStringLiteral("2026-03-07")},
        {"FBirthday", QStringLiteral("2026-03-07")},
        {"khflag", QStringLiteral("excess")},
    };
    for (const auto &[column, value] : expected)
        EXPECT_EQ(p.value(QString::fromUtf8(column)).toString(), value) << column;
}

// The class follows the top-level ancestor at any depth: anything under 22 becomes the closed
// class with direct, anything under 24 the prospect class with excess, and any other group, or
// Root itself, gives other with excess.
TEST_F(PartnerBooks, Add_ClassComesFromTheTopLevelGroup) {
    const qint64 closedSub = group(22, QStringLiteral("老客户"));
    const qint64 closedSubSub = group(closedSub, QStringLiteral("华东"));
    const qint64 prospectSub = group(24, QStringLiteral("展会"));
    const qint64 own = group(Root, QStringLiteral("供应商"));
    const struct {
        qint64 groupTag;
        const char *clientClass;
        const char *flag;
    } cases[] = {
        {22, "成交客户", "direct"},
        {closedSub, "成交客户", "direct"},
        {closedSubSub, "成交客户", "direct"},
        {prospectSub, "潜在客户", "excess"},
        {own, "other", "excess"},
        {Root, "other", "excess"},
    };
    int n = 0;
    for (const auto &c : cases) {
        const qint64 id =
            partner(c.groupTag, QStringLiteral("单位%1").arg(n), QStringLiteral("C0000000%1").arg(n));
        ++n;
        EXPECT_EQ(profile(id, "FClientClass"), QString::fromUtf8(c.clientClass)) << c.groupTag;
        EXPECT_EQ(profile(id, "khflag"), QString::fromUtf8(c.flag)) << c.groupTag;
        // The profile's parentid is written through parentKey, so a partner under Root stores
        // mother rather than the number.
        EXPECT_EQ(profile(id, "parentid"), PartnerTreeKeys::parentKey(c.groupTag));
    }
}

// dialogRefusal checks in a fixed order: empty number, taken number (only while adding), empty
// name, then empty contact. The fourth case has a taken number and no name but is not adding, so
// it gets past the duplicate check and stops at the name; blank-only number and contact count as
// empty.
TEST_F(PartnerBooks, Dialog_ChecksInOrder) {
    partner(Root, QStringLiteral("甲"), QStringLiteral("C10000000"));
    const auto with = [](const char *name, const char *number, const char *contact) {
        PartnerFields f;
        f.name = QString::fromUtf8(name);
        f.number = QString::fromUtf8(number);
        f.contact = QString::fromUtf8(contact);
        return f;
    };
    const struct {
        PartnerFields fields;
        bool adding;
        const char *message;
    } cases[] = {
        {with("", "", ""), true, "编号不能为空"},
        {with("乙", "  ", "李"), true, "编号不能为空"},
        {with("", "C10000000", ""), true, "编号已存在"},
        {with("", "C10000000", ""), false, "单位名称不能为空"},
        {with("乙", "C20000000", " "), true, "客户名称不能为空"},
        {with("乙", "C10000000", "李"), false, ""},
        {with("乙", "C20000000", "李"), true, ""},
    };
    // The failure output names the case by its name, number and mode.
    for (const auto &c : cases)
        EXPECT_EQ(book.dialogRefusal(c.fields, c.adding), QString::fromUtf8(c.message))
            << c.fields.name.toStdString() << "/" << c.fields.number.toStdString() << "/" << c.adding;
}

// add refuses, in this order, an empty name, an empty number, a reserved keyword as name and a
// taken number, writing nothing for any of them.
TEST_F(PartnerBooks, AddAndModify_RefuseBadValuesAndWriteNothing) {
    const qint64 first = partner(Root, QStringLiteral("甲"), QStringLiteral("C10000000"));
    const qint64 second = partner(Root, QStringLiteral("乙"), QStringLiteral("C20000000"));
    const auto refusedAdd = [&](const char *name, const char *number) {
        return book.add(Root, fields(QString::fromUtf8(name), QString::fromUtf8(number))).message;
    };
    EXPECT_EQ(refusedAdd("", "C3"), QStringLiteral("单位名称不能为空"));
    EXPECT_EQ(refusedAdd("丙", ""), QStringLiteral("编号不能为空"));
    EXPECT_EQ(refusedAdd("合计", "C3"), QStringLiteral("单位名称不允许使用此类关键单词"));
    EXPECT_EQ(refusedAdd("丙", "C10000000"), QStringLiteral("编号已存在"));
    // Two tree rows and two profiles remain; Temployee holds no rows for the system groups, so its
    // whole count is the two partners.
    EXPECT_EQ(count(QStringLiteral("customer_wldw"), QStringLiteral("pro='det'")), 2);
    EXPECT_EQ(count(QStringLiteral("Temployee"), QStringLiteral("1=1")), 2);

    // modify uses its own wording for a duplicate number, different from add's.
    EXPECT_EQ(book.modify(second, fields(QStringLiteral("乙"), QStringLiteral("C10000000"))).message,
              QStringLiteral("编号不允许重复"));
    EXPECT_EQ(book.modify(second, fields(QStringLiteral("合计"), QStringLiteral("C20000000"))).message,
              QStringLiteral("单位名称不允许使用此类关键单词"));
    // modify refuses a group id; 22 is a system group, not a partner.
    EXPECT_EQ(book.modify(22, fields(QStringLiteral("乙"), QStringLiteral("C20000000"))).message,
              QStringLiteral("请选择一个分类或往来单位"));
    // None of the refused modifies reached the stored name.
    EXPECT_EQ(book.read(second)->fields.name, QStringLiteral("乙"));

    PartnerFields changed = fields(QStringLiteral("甲方"), QStringLiteral("C10000000"));
    changed.sex = QStringLiteral("男");
    changed.bankAccount = QStringLiteral("6222 0001");
    // The duplicate check on modify leaves out the partner's own row, so keeping its number is
    // accepted.
    ASSERT_TRUE(book.modify(first, changed).ok()) << "keeping its own number is no clash";
    const auto row = book.read(first);
    EXPECT_EQ(row->fields.name, QStringLiteral("甲方"));
    EXPECT_EQ(row->fields.bankAccount, QStringLiteral("6222 0001"));
    EXPECT_EQ(row->fields.sex, QStringLiteral("男"));
    // The changed name and bank account are mirrored into the profile's FClientName and FBankNO
    // columns.
    EXPECT_EQ(profile(first, "FClientName"), QStringLiteral("甲方"));
    EXPECT_EQ(profile(first, "FBankNO"), QStringLiteral("6222 0001"));
}

TEST_F(PartnerBooks, AddAndModify_FailingProfileWriteLeavesNothingHalfWritten) {
    const qint64 id = partner(Root, QStringLiteral("甲"), QStringLiteral("C10000000"));
    // Both triggers abort every profile insert and update, so each call fails on its Temployee
    // write.
    db.execScript(QStringLiteral("CREATE TRIGGER no_profile_insert BEFORE INSERT ON Temployee "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END; "
                                 "CREATE TRIGGER no_profile_update BEFORE UPDATE ON Temployee "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    // The failure surfaces as DbError and the tree row keeps its old name, so the earlier half of
    // the write is undone too.
    EXPECT_THROW(book.modify(id, fields(QStringLiteral("甲方"), QStringLiteral("C10000001"))), DbError);
    EXPECT_EQ(book.read(id)->fields.name, QStringLiteral("甲"));
    EXPECT_THROW(book.add(Root, fields(QStringLiteral("乙"), QStringLiteral("C20000000"))), DbError);
    // Only the first partner's row remains after the failed add.
    EXPECT_EQ(count(QStringLiteral("customer_wldw"), QStringLiteral("pro='det'")), 1);
}

// contents lists only the direct children of a group, subgroups first, so the partner inside sub
// is not among the three items. A partner's balance is the sum of debits less the sum of credits:
// 12050 - 50 = 12000 for one partner and 0 - 99 = -99 for the other.
TEST_F(PartnerBooks, Contents_ListsGroupsAndPartnersWithBalances) {
    const qint64 g = group(Root, QStringLiteral("供应商"));
    const qint64 sub = group(g, QStringLiteral("华东"));
    const qint64 owes = partner(g, QStringLiteral("甲"), QStringLiteral("C10000000"));
    const qint64 owed = partner(g, QStringLiteral("乙"), QStringLiteral("C20000000"));
    partner(sub, QStringLiteral("丙"), QStringLiteral("C30000000"));
    post(owes, 12050, 0);
    post(owes, 0, 50);
    post(owed, 0, 99);

    const auto items = book.contents(g);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].group);
    EXPECT_EQ(items[0].name, QStringLiteral("华东"));
    // Group items carry no number.
    EXPECT_TRUE(items[0].number.isEmpty());
    EXPECT_EQ(items[1].number, QStringLiteral("C10000000"));
    EXPECT_EQ(items[1].balance, 12000);
    EXPECT_EQ(items[2].balance, -99);

    // At the top level the two system groups come before the group added here.
    QStringList top;
    for (const auto &item : book.contents(Root))
        top << item.name;
    EXPECT_EQ(
        top, (QStringList{QStringLiteral("成交客户"), QStringLiteral("潜在客户"), QStringLiteral("供应商")}));
}

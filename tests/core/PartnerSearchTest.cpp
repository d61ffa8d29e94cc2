/*
 * Tests PartnerSearch's exact lookup by number and its combined search over contact, name,
 * address, phone and bank account. PartnerFinder adds five top-level partners whose names and
 * contacts hold percent signs, underscores, both kinds of quotes and a backslash, so the cases can
 * show that these characters match only themselves. A group named like a contact shows that groups
 * never appear in combined results. Hits come back in the order the partners were added.
 */
#include "basedata/partners/PartnerSearch.h"
#include "PartnerFixture.h"

using namespace ledgora;
using test::PartnerBooks;

namespace {

constexpr qint64 Root = PartnerTreeKeys::Root;

class PartnerFinder : public PartnerBooks {
protected:
    // Starts from the fixture's fields and swaps in this contact and address.
    void add(const char *name, const char *number, const char *contact, const char *address) {
        PartnerFields f = fields(QString::fromUtf8(name), QString::fromUtf8(number));
        f.contact = QString::fromUtf8(contact);
        f.address = QString::fromUtf8(address);
        ASSERT_TRUE(book.add(Root, f).ok());
    }
    void SetUp() override {
        PartnerBooks::SetUp();
        add("百分百%纯", "C10000001", "王立", "上海市浦东");
        add("百分百x纯", "C10000002", "王立新", "北京市");
        add("A_B贸易", "C10000003", "李\"四", "上海市徐汇");
        add("AxB贸易", "C10000004", "O'Brien", "广州");
        add("路径\\公司", "C10000005", "张三", "深圳");
        group(Root, QStringLiteral("王立")); // a group never appears in the combined search
    }
    // Keeps the hits' order, so the comparisons check order as well as membership.
    static QStringList numbers(const PartnerSearch::Result &result) {
        QStringList list;
        for (const auto &hit : result.hits)
            list << hit.number;
        return list;
    }
    // Criteria left empty here take no part in the filter.
    static PartnerSearch::Criteria by(const char *contact, const char *name = "", const char *address = "") {
        PartnerSearch::Criteria c;
        c.contact = QString::fromUtf8(contact);
        c.name = QString::fromUtf8(name);
        c.address = QString::fromUtf8(address);
        return c;
    }
};

} // namespace

TEST_F(PartnerFinder, Exact_MatchesTheWholeNumberOnly) {
    const auto found = PartnerSearch::exact(db, QStringLiteral("C10000003"));
    ASSERT_TRUE(found.ok());
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.hits[0].name, QStringLiteral("A_B贸易"));
    EXPECT_EQ(found.hits[0].parentId, QStringLiteral("mother"));

    // exact compares the whole number, so neither a prefix nor a percent sign finds anything.
    EXPECT_EQ(PartnerSearch::exact(db, QStringLiteral("C1000000")).message,
              QStringLiteral("没有找到编号中的往来单位"));
    EXPECT_EQ(PartnerSearch::exact(db, QStringLiteral("C1000000%")).message,
              QStringLiteral("没有找到编号中的往来单位"));
    EXPECT_EQ(PartnerSearch::exact(db, QStringLiteral(" ")).message, QStringLiteral("请输入往来单位编号"));
    // The two system groups and the group added in SetUp all carry the number -.
    EXPECT_EQ(PartnerSearch::exact(db, QStringLiteral("-")).count(), 3) << "groups carry the number \"-\"";
}

// Each non-empty criterion is matched as a substring and all must hold. A percent sign or
// underscore finds only the name that contains it, the quote-laden contact finds nothing at all,
// and empty criteria list all five partners but not the group.
TEST_F(PartnerFinder, Combined_TakesWildcardsAndQuotesLiterally) {
    const struct {
        PartnerSearch::Criteria criteria;
        QStringList expected;
    } cases[] = {
        {by("", "%"), {QStringLiteral("C10000001")}},
        {by("", "百%纯"), {QStringLiteral("C10000001")}},
        {by("", "_"), {QStringLiteral("C10000003")}},
        {by("", "A_B"), {QStringLiteral("C10000003")}},
        {by("", "a_b"), {QStringLiteral("C10000003")}}, // letter case does not matter
        {by("\""), {QStringLiteral("C10000003")}},
        {by("'"), {QStringLiteral("C10000004")}},
        {by("O'Brien\" or \"1\"=\"1"), {}},
        {by("", "\\"), {QStringLiteral("C10000005")}},
        {by("王立", "", "上海"), {QStringLiteral("C10000001")}},
        {by("王立"), {QStringLiteral("C10000001"), QStringLiteral("C10000002")}},
        {by(""),
         {QStringLiteral("C10000001"), QStringLiteral("C10000002"), QStringLiteral("C10000003"),
          QStringLiteral("C10000004"), QStringLiteral("C10000005")}},
    };
    for (const auto &c : cases) {
        const auto found = PartnerSearch::combined(db, c.criteria);
        EXPECT_EQ(numbers(found), c.expected)
            << c.criteria.contact.toStdString() << "|" << c.criteria.name.toStdString();
        // found.message stays empty whenever there is at least one hit.
        EXPECT_EQ(found.count(), c.expected.size());
        EXPECT_EQ(found.message,
                  c.expected.isEmpty() ? QStringLiteral("没有找到相应的往来单位记录") : QString());
    }
}

TEST_F(PartnerFinder, Combined_SearchesPhoneAndBankAccountToo) {
    PartnerFields f = fields(QStringLiteral("戊"), QStringLiteral("C10000006"));
    f.phone = QStringLiteral("0755-8888");
    f.bankAccount = QStringLiteral("6222-0202");
    ASSERT_TRUE(book.add(Root, f).ok());
    PartnerSearch::Criteria c;
    c.phone = QStringLiteral("8888");
    c.bankAccount = QStringLiteral("0202");
    EXPECT_EQ(numbers(PartnerSearch::combined(db, c)), QStringList{QStringLiteral("C10000006")});
    c.bankAccount = QStringLiteral("0303");
    // A bank account that does not match rules out the partner even though the phone still
    // matches.
    EXPECT_EQ(PartnerSearch::combined(db, c).count(), 0);
}

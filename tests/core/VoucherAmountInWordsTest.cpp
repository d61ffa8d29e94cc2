/*
 * Tests that AmountInWords::chinese turns an amount into the uppercase Chinese words printed on a
 * voucher, and that its text overload rounds typed amounts or refuses them. The Money overload
 * takes fen and returns the words directly. The text overload returns an optional and, when it
 * refuses, fills the error string it is given. Each test is a table of inputs and expected words
 * checked in a loop, and every failure is tagged with its input.
 */
#include "vouchers/AmountInWords.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ledgora;

namespace {

// One amount in fen and the exact words expected for it.
struct WordsCase {
    qint64 fen;
    const char *words;
};

// Typed amount text for the text overload and the words it must round to.
struct TextCase {
    const char *text;
    const char *words;
};

// Text the text overload must refuse, with the error message it must write.
struct RefusedCase {
    const char *text;
    const char *message;
};

} // namespace

TEST(VoucherAmountInWords, WritesTheVoucherTotalsUsersSee) {
    const WordsCase cases[] = {
        {123456, "壹千贰佰叁拾肆圆伍角陆分"},
        {100500, "壹千零伍圆"},
        {105000, "壹千零伍拾圆"},
        {1000000, "壹万圆"},
        {5, "伍分"},
        {10005, "壹佰圆零伍分"},
        {50, "伍角零分"},
        {0, "零元"},
        {100, "壹圆"},
        {1000, "壹拾圆"},
        {10100, "壹佰零壹圆"},
        {10, "壹角零分"},
        {105, "壹圆零伍分"},
        {99999999999999, "玖千玖佰玖拾玖亿玖千玖佰玖拾玖万玖千玖佰玖拾玖圆玖角玖分"},
        {1, "壹分"},
        {123456789012, "壹拾贰亿叁千肆佰伍拾陆万柒千捌佰玖拾圆壹角贰分"},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(AmountInWords::chinese(Money::fromFen(c.fen)), QString::fromUtf8(c.words)) << c.fen;
}

// For example, 1001000 fen is 10010 yuan: the empty thousands and hundreds between the
// ten-thousands and the tens become a single zero word, not one per skipped digit.
TEST(VoucherAmountInWords, PutsOneZeroWhereDigitsAreSkippedAcrossGroups) {
    const WordsCase cases[] = {
        {1001000, "壹万零壹拾圆"},
        {1000500, "壹万零伍圆"},
        {10000500, "壹拾万零伍圆"},
        {10123400, "壹拾万零壹千贰佰叁拾肆圆"},
        {1123400, "壹万壹千贰佰叁拾肆圆"},
        {1000100000, "壹千万零壹千圆"},
        {10000000100, "壹亿零壹圆"},
        {10001000000, "壹亿零壹万圆"},
        {10010000000, "壹亿零壹拾万圆"},
        {100001000000, "壹拾亿零壹万圆"},
        {120000000500, "壹拾贰亿零伍圆"},
        {10000000000000, "壹千亿圆"},
        {100000000000100, "壹万亿零壹圆"},
        {1000000000000100, "壹拾万亿零壹圆"},
        {1000001234000000, "壹拾万亿零壹千贰佰叁拾肆万圆"},
        {1000000010000000, "壹拾万亿零壹拾万圆"},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(AmountInWords::chinese(Money::fromFen(c.fen)), QString::fromUtf8(c.words)) << c.fen;
}

// 10000000 fen is 100000 yuan and ends right after the ten-thousand unit. 100000001 fen adds one
// fen, so a zero appears only before the fen because the jiao digit is empty.
TEST(VoucherAmountInWords, NeverEndsAWholeNumberOfTensWithADanglingZero) {
    const WordsCase cases[] = {
        {10000000, "壹拾万圆"},     {100000001, "壹佰万圆零壹分"}, {10000000000, "壹亿圆"},
        {100000000000, "壹拾亿圆"}, {100000000000000, "壹万亿圆"}, {1000000000000000, "壹拾万亿圆"},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(AmountInWords::chinese(Money::fromFen(c.fen)), QString::fromUtf8(c.words)) << c.fen;
}

TEST(VoucherAmountInWords, WritesNegativeAmountsWithTheNegativeWord) {
    const WordsCase cases[] = {
        {-123456, "负壹千贰佰叁拾肆圆伍角陆分"},
        {-5, "负伍分"},
        {-10000000, "负壹拾万圆"},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(AmountInWords::chinese(Money::fromFen(c.fen)), QString::fromUtf8(c.words)) << c.fen;
    // For the smallest qint64 only the negative prefix is checked, since its magnitude has no
    // positive qint64 counterpart.
    EXPECT_TRUE(AmountInWords::chinese(Money::fromFen(std::numeric_limits<qint64>::min())).startsWith(u"负"));
}

// "100.0449" drops to 100.04, while "100.045" rises to 100.05. "-1.005" becomes -1.01, so a half
// rounds away from zero on negatives. Surrounding spaces are accepted.
TEST(VoucherAmountInWords, RoundsFourDecimalTextHalfUpToTheFen) {
    const TextCase cases[] = {
        {"1234.56", "壹千贰佰叁拾肆圆伍角陆分"},
        {"0.5", "伍角零分"},
        {"100.0449", "壹佰圆零肆分"},
        {"100.045", "壹佰圆零伍分"},
        {"0.0049", "零元"},
        {"0.005", "壹分"},
        {"9.995", "壹拾圆"},
        {"0.9999", "壹圆"},
        {"99999.9950", "壹拾万圆"},
        {"-1.005", "负壹圆零壹分"},
        {" 10000 ", "壹万圆"},
    };
    for (const TextCase &c : cases) {
        const std::optional<QString> words = AmountInWords::chinese(QString::fromUtf8(c.text));
        // ASSERT stops the whole test, not just this case, when a text is refused.
        ASSERT_TRUE(words) << c.text;
        EXPECT_EQ(*words, QString::fromUtf8(c.words)) << c.text;
    }
}

// Five decimals and stray characters are format errors. A fifteen-digit whole amount is reported
// as out of range instead.
TEST(VoucherAmountInWords, RefusesTextThatIsNotAnAmount) {
    const RefusedCase cases[] = {
        {"1.23456", "金额格式不正确"},
        {"12a", "金额格式不正确"},
        {"1.2.3", "金额格式不正确"},
        {"123456789012345", "金额超出允许的范围"},
    };
    for (const RefusedCase &c : cases) {
        QString error;
        EXPECT_FALSE(AmountInWords::chinese(QString::fromUtf8(c.text), &error)) << c.text;
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.text;
    }
}

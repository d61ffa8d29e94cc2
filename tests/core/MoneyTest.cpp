/*
 * Tests Money, which holds an amount as a whole count of fen (one hundredth of a yuan) in a
 * qint64. parse and fromSetting read text, toFixed and toShortest write it back, and the operators
 * work on fen, so sums stay exact. On failure parse returns an empty optional and puts a reason
 * into the optional error out-parameter; on success it leaves that parameter alone.
 */
#include "money/Money.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

struct ParseCase {
    const char *text;
    qint64 fen;
};

struct RefusedCase {
    const char *text;
    const char *message;
};

struct FormatCase {
    qint64 fen;
    const char *fixed;
    const char *shortest;
};

} // namespace

// Digits past the second decimal are cut, not rounded, toward zero for negatives: "1.999" gives
// 199 and "-2.678" gives -267. Blank text is zero. Surrounding spaces, a sign, a missing whole or
// fraction part and leading zeros are accepted, and 14 whole digits still fit.
TEST(Money, ParsesTypedTextCuttingAfterTheSecondDecimal) {
    const ParseCase cases[] = {
        {"", 0},
        {"   ", 0},
        {"0", 0},
        {"12", 1200},
        {"1250.5", 125050},
        {"1250.50", 125050},
        {" 7.25 ", 725},
        {".5", 50},
        {"3.", 300},
        {"0.009", 0},
        {"1.999", 199},
        {"1.005", 100},
        {"-2.678", -267},
        {"+4.1", 410},
        {"-0.00", 0},
        {"0007.10", 710},
        {"99999999999999.99", 9999999999999999},
    };
    for (const ParseCase &c : cases) {
        // Pre-filled so that the check below proves a successful parse never writes the error.
        QString error = QStringLiteral("untouched");
        const std::optional<Money> money = Money::parse(QString::fromUtf8(c.text), &error);
        ASSERT_TRUE(money.has_value()) << c.text;
        EXPECT_EQ(money->fen(), c.fen) << c.text;
        EXPECT_EQ(error, QStringLiteral("untouched")) << c.text;
    }
}

// Anything beyond an optional sign, ASCII digits and one point is a format error, including
// thousands separators, exponents, inner spaces and full-width digits. Fifteen whole digits are
// out of range, as is a value too large for a qint64.
TEST(Money, RefusesGarbageAndOverlargeAmountsWithAReason) {
    const RefusedCase cases[] = {
        {"abc", "金额格式不正确"},
        {"12a", "金额格式不正确"},
        {"1.2.3", "金额格式不正确"},
        {".", "金额格式不正确"},
        {"-", "金额格式不正确"},
        {"1,250.00", "金额格式不正确"},
        {"1e3", "金额格式不正确"},
        {"--1", "金额格式不正确"},
        {"１２", "金额格式不正确"},
        {"1 000", "金额格式不正确"},
        {"100000000000000", "金额超出允许的范围"},
        {"-123456789012345678901", "金额超出允许的范围"},
    };
    for (const RefusedCase &c : cases) {
        QString error;
        EXPECT_FALSE(Money::parse(QString::fromUtf8(c.text), &error).has_value()) << c.text;
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << c.text;
    }
    // The error pointer may be left out.
    EXPECT_FALSE(Money::parse(QStringLiteral("x")).has_value());
}

// An empty stored value reads as zero, while text that is no number gives an empty optional.
TEST(Money, ReadsSettingsValues) {
    EXPECT_EQ(Money::fromSetting(QStringLiteral("1250.50"))->fen(), 125050);
    EXPECT_EQ(Money::fromSetting(QStringLiteral("1250.5"))->fen(), 125050);
    EXPECT_EQ(Money::fromSetting(QStringLiteral("0"))->fen(), 0);
    EXPECT_EQ(Money::fromSetting(QString())->fen(), 0);
    EXPECT_EQ(Money::fromSetting(QStringLiteral("-35.20"))->fen(), -3520);
    EXPECT_FALSE(Money::fromSetting(QStringLiteral("n/a")).has_value());
}

// toFixed always shows two decimals, while toShortest drops trailing zeros and a bare point. So
// 125050 fen gives "1250.50" and "1250.5", 1200 gives "12.00" and "12", and -5 keeps its sign as
// "-0.05".
TEST(Money, FormatsWithTwoDecimalsAndShortest) {
    const FormatCase cases[] = {
        {0, "0.00", "0"},
        {5, "0.05", "0.05"},
        {50, "0.50", "0.5"},
        {1200, "12.00", "12"},
        {125050, "1250.50", "1250.5"},
        {100000, "1000.00", "1000"},
        {-5, "-0.05", "-0.05"},
        {-125001, "-1250.01", "-1250.01"},
        {-1000, "-10.00", "-10"},
    };
    for (const FormatCase &c : cases) {
        EXPECT_EQ(Money::fromFen(c.fen).toFixed(), QString::fromLatin1(c.fixed)) << c.fen;
        EXPECT_EQ(Money::fromFen(c.fen).toShortest(), QString::fromLatin1(c.shortest)) << c.fen;
        // What is written reads back as the same amount.
        EXPECT_EQ(Money::parse(Money::fromFen(c.fen).toShortest())->fen(), c.fen) << c.fen;
    }
}

// fromYuan(3) is 300 fen, so 1050 + 300 = 1350 and 300 − 1050 = −750, and a default Money equals
// zero fen.
TEST(Money, AddsSubtractsNegatesAndCompares) {
    const Money a = Money::fromFen(1050);
    const Money b = Money::fromYuan(3);
    EXPECT_EQ((a + b).fen(), 1350);
    EXPECT_EQ((b - a).fen(), -750);
    EXPECT_EQ((-a).fen(), -1050);
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += Money::fromFen(10); // ten dimes make exactly one yuan, unlike doubles
    EXPECT_EQ(sum, Money::fromYuan(1));
    sum -= Money::fromYuan(1);
    EXPECT_TRUE(sum.isZero());
    EXPECT_LT(-a, b);
    EXPECT_GT(a, b);
    EXPECT_TRUE((b - a).isNegative());
    EXPECT_EQ(Money(), Money::fromFen(0));
}

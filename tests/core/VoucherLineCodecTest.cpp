/*
 * Tests LineCodec, which stores grid lines as one text. Cells are joined by "↑", each line ends
 * with "↓", and ids are written each followed by "|". Texts holding either separator, ';' or '}'
 * are escaped with a private-use character, so decoding returns every cell exactly. Plain text
 * written without escapes still decodes.
 */
#include "vouchers/LineCodec.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// U+E000 is the escape character the encoded form uses.
const QChar EscapeChar(0xE000);

QString withEscape(const char *before, const char *after) {
    return QString::fromUtf8(before) + EscapeChar + QString::fromUtf8(after);
}

} // namespace

TEST(VoucherLineCodec, OrdinaryLinesEncodeToThePlainForm) {
    const QList<QStringList> lines{
        {QStringLiteral("现金"), QStringLiteral("100.5"), QStringLiteral("货款")},
        {QStringLiteral("银行存款"), QStringLiteral("20"), QString()},
    };
    // The last line also ends with "↓", and an empty cell leaves two "↑" side by side.
    EXPECT_EQ(LineCodec::encodeLines(lines), QStringLiteral("现金↑100.5↑货款↓银行存款↑20↑↓"));
    EXPECT_EQ(LineCodec::encodeLines({}), QString());

    const QList<QStringList> transfer{{QStringLiteral("现金"), QStringLiteral("银行存款"),
                                       QStringLiteral("500.00"), QStringLiteral("存现")}};
    EXPECT_EQ(LineCodec::encodeLines(transfer), QStringLiteral("现金↑银行存款↑500.00↑存现↓"));

    EXPECT_EQ(LineCodec::encodeIds({QStringLiteral("24"), QStringLiteral("25")}), QStringLiteral("24|25|"));
    EXPECT_EQ(LineCodec::encodeIds({}), QString());
}

TEST(VoucherLineCodec, EveryTextComesBackExactly) {
    // The texts include the separators, the escape character alone and before letters, an empty
    // string and bare spaces.
    const QString tricky[] = {
        QStringLiteral("上↑下"),
        QStringLiteral("↓"),
        QStringLiteral("a;b"),
        QStringLiteral("}{"),
        QStringLiteral("↑↓;}"),
        QString(EscapeChar),
        withEscape("x", "a"),
        withEscape("", "e"),
        QString(),
        QStringLiteral("办公费（二月）"),
        QStringLiteral("\\a|b\""),
        QStringLiteral("  "),
    };
    for (const QString &text : tricky) {
        SCOPED_TRACE(text.toStdString());
        // Lines of three and four cells check that each line keeps its own cell count.
        const QList<QStringList> lines{{text, QStringLiteral("1"), text},
                                       {QStringLiteral("现金"), QStringLiteral("2"), text, text}};
        const QString stored = LineCodec::encodeLines(lines);
        // One "↓" per line means any "↓" inside a cell was escaped.
        EXPECT_EQ(stored.count(QChar(0x2193)), 2); // the separators stay the only raw ones
        // ';' and '}' never appear raw once encoded, though plain decoding still accepts them.
        EXPECT_FALSE(stored.contains(QLatin1Char(';')) || stored.contains(QLatin1Char('}')));
        EXPECT_EQ(LineCodec::decodeLines(stored), lines);
    }
}

TEST(VoucherLineCodec, EmptyCellsAndLinesKeepTheirPlaces) {
    const QList<QStringList> lines{{QString(), QString(), QString()},
                                   {QStringLiteral("现金"), QString(), QString()}};
    // Even an all-empty line keeps its "↑↑↓", so line and cell positions survive.
    EXPECT_EQ(LineCodec::encodeLines(lines), QStringLiteral("↑↑↓现金↑↑↓"));
    EXPECT_EQ(LineCodec::decodeLines(LineCodec::encodeLines(lines)), lines);
    EXPECT_TRUE(LineCodec::decodeLines(QString()).isEmpty());
}

TEST(VoucherLineCodec, ReadsPlainTextWrittenWithoutEscapes) {
    const QList<QStringList> expected{
        {QStringLiteral("现金"), QStringLiteral("100.00"), QStringLiteral("a;b}c")},
        {QStringLiteral("银行存款"), QStringLiteral("50"), QString()},
    };
    EXPECT_EQ(LineCodec::decodeLines(QStringLiteral("现金↑100.00↑a;b}c↓银行存款↑50↑↓")), expected);
    // A lone escape character that opens no known pair is kept as written.
    EXPECT_EQ(LineCodec::decodeLines(withEscape("x", "z") + QStringLiteral("↑1↑") + EscapeChar +
                                     QStringLiteral("↓")),
              (QList<QStringList>{{withEscape("x", "z"), QStringLiteral("1"), QString(EscapeChar)}}));
    // A last line missing its "↓" is still read.
    EXPECT_EQ(LineCodec::decodeLines(QStringLiteral("现金↑1↑")),
              (QList<QStringList>{{QStringLiteral("现金"), QStringLiteral("1"), QString()}}));
}

TEST(VoucherLineCodec, IdsAreReadBackInLineOrder) {
    EXPECT_EQ(LineCodec::decodeIds(QStringLiteral("24|25|61|")),
              (QStringList{QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("61")}));
    EXPECT_TRUE(LineCodec::decodeIds(QString()).isEmpty());
    // A last id without its trailing "|" is still read.
    EXPECT_EQ(LineCodec::decodeIds(QStringLiteral("24")), QStringList{QStringLiteral("24")});
}

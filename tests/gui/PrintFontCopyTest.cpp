/*
 * Checks that PrintFontCopy::build turns the table bytes handed out by a reader callback into a
 * renamed font. That font must map ordinary text to the same glyphs as the installed one, but
 * leave out radical code points that only reuse an ideograph's glyph. The checks run twice: once
 * with the full character map, and once with the map cut down to its 16-bit Windows subtable. A
 * second test covers a reader with no character map, and familyFor with an unknown family.
 */
#include "printing/PrintFontCopy.h"

#include <QFont>
#include <QRawFont>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

const QString Installed = QStringLiteral("Noto Serif CJK SC");

quint16 u16(const QByteArray &data, qsizetype at) {
    return qFromBigEndian<quint16>(data.constData() + at);
}

// The character map with only its 16-bit Windows subtable, as older fonts have it.
QByteArray bmpOnly(const QByteArray &cmap) {
    // Walks the 8-byte encoding records that follow the 4-byte cmap header; the record count sits
    // at byte 2.
    for (int i = 0; i < u16(cmap, 2); ++i) {
        const qsizetype record = 4 + 8 * i;
        const qsizetype at = qFromBigEndian<quint32>(cmap.constData() + record + 4);
        // Keeps only platform 3, encoding 1, and only when the subtable it points at is format 4;
        // that offset is relative to the start of the cmap.
        if (u16(cmap, record) == 3 && u16(cmap, record + 2) == 1 && u16(cmap, at) == 4) {
            QByteArray out = QByteArray::fromHex("0000000100030001"
                                                 "0000000c");
            // The subtable's own length field, at its byte 2, says how many bytes to copy after
            // the new header.
            return out + cmap.mid(at, u16(cmap, at + 2));
        }
    }
    return {};
}

quint32 glyph(const QRawFont &font, char16_t c) {
    const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(c)));
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

} // namespace

TEST(PrintFontCopy, LeavesOutOnlyTheRadicalsThatShareAnIdeographsGlyph) {
    const QRawFont original = QRawFont::fromFont(QFont(Installed));
    ASSERT_EQ(original.familyName(), Installed) << "fonts-noto-cjk is not installed";
    // Without this guard the 16-bit case would hand build an empty cmap and test nothing.
    ASSERT_FALSE(bmpOnly(original.fontTable("cmap")).isEmpty());
    const struct {
        const char *map;
        PrintFontCopy::TableReader tables;
    } cases[] = {
        {"full range", [&](const char *tag) { return original.fontTable(tag); }},
        {"16-bit",
         [&](const char *tag) {
             const QByteArray table = original.fontTable(tag);
             return qstrcmp(tag, "cmap") == 0 ? bmpOnly(table) : table;
         }},
    };
    const QString text = QStringLiteral("示行金页现金余额：2500.00 ABC，。（）〇");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.map);
        const QRawFont copy(PrintFontCopy::build(c.tables, QStringLiteral("Ledgora Test Serif"), false), 12);
        ASSERT_TRUE(copy.isValid());
        EXPECT_EQ(copy.familyName(), QStringLiteral("Ledgora Test Serif"));
        EXPECT_EQ(copy.glyphIndexesForString(text), original.glyphIndexesForString(text));
        // "⾦" and "⻚" have the glyphs of "金" and "页"; "⺀" has a glyph of its own and stays.
        EXPECT_EQ(glyph(original, u'⾦'), glyph(original, u'金'));
        EXPECT_EQ(glyph(original, u'⻚'), glyph(original, u'页'));
        // glyph() gives 0 when nothing maps, so these show the two radicals are gone from the
        // copy.
        EXPECT_EQ(glyph(copy, u'⾦'), 0u);
        EXPECT_EQ(glyph(copy, u'⻚'), 0u);
        EXPECT_NE(glyph(copy, u'⺀'), 0u);
        EXPECT_EQ(glyph(copy, u'⺀'), glyph(original, u'⺀'));
    }
}

TEST(PrintFontCopy, AFontWithoutACharacterMapGivesNoCopy) {
    const QRawFont original = QRawFont::fromFont(QFont(Installed));
    const auto withoutCmap = [&](const char *tag) {
        return qstrcmp(tag, "cmap") == 0 ? QByteArray() : original.fontTable(tag);
    };
    EXPECT_TRUE(PrintFontCopy::build(withoutCmap, QStringLiteral("Ledgora Test Serif"), false).isEmpty());
    EXPECT_EQ(PrintFontCopy::familyFor(QStringLiteral("No Such Family 9"), QStringLiteral("Ledgora Test")),
              QStringLiteral("No Such Family 9"));
}

/*
 * Tests PrintLayout: the defaults of fresh books, saving the tick boxes and paper settings into
 * customer_prtset, and keeping the extra lines in customer_prtsm. Extra lines must come back in
 * saved order with their text unchanged. A save that fails partway must leave the earlier lines in
 * place. Database::failAfter is used to make a statement fail midway through a save.
 */
#include "printing/PrintLayout.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Each test gets its own home and fresh books.
class PrintLayoutTest : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
};

} // namespace

// Fresh books tick every box and come with a paper size of 241 by 140 and a left margin of 10.
TEST_F(PrintLayoutTest, FreshBooksPrintEverythingOnTheHalfHeightForm) {
    const PrintLayout layout = PrintLayout::load(db);
    EXPECT_TRUE(layout.number && layout.date && layout.partner && layout.address && layout.phone &&
                layout.handler && layout.extraText && layout.clerk);
    EXPECT_EQ(layout.paperWidth, 241);
    EXPECT_EQ(layout.paperHeight, 140);
    EXPECT_EQ(layout.leftMargin, 10);
    EXPECT_TRUE(PrintLayout::loadExtraLines(db).isEmpty());
}

// save keeps a single row: the flags are stored as 0, while prt_lry holds the clerk setting as the
// text 0.
TEST_F(PrintLayoutTest, SavingEveryBoxUntickedStoresFalseAndClerkZero) {
    PrintLayout layout;
    layout.number = layout.date = layout.partner = layout.address = false;
    layout.phone = layout.handler = layout.extraText = layout.clerk = false;
    layout.paperWidth = 210.55;
    layout.paperHeight = 99.5;
    layout.topMargin = 5;
    layout.bottomMargin = 6;
    layout.leftMargin = 7;
    layout.rightMargin = 8;
    layout.save(db);

    const std::vector<QVariantMap> rows = db.rows(QStringLiteral("SELECT * FROM customer_prtset"));
    ASSERT_EQ(rows.size(), 1u);
    for (const char *column : {"prt_dj", "prt_rq", "prt_wldw", "prt_dz", "prt_dh", "prt_jsr", "prt_sm"})
        EXPECT_EQ(rows[0].value(QString::fromLatin1(column)).toInt(), 0) << column;
    EXPECT_EQ(rows[0].value(QStringLiteral("prt_lry")).toString(), QStringLiteral("0"));

    // Loading reads the flags back as false and keeps the fractional paper sizes.
    const PrintLayout read = PrintLayout::load(db);
    EXPECT_FALSE(read.number || read.date || read.partner || read.address || read.phone || read.handler ||
                 read.extraText || read.clerk);
    EXPECT_DOUBLE_EQ(read.paperWidth, 210.55);
    EXPECT_DOUBLE_EQ(read.paperHeight, 99.5);
    EXPECT_EQ(read.topMargin, 5);
    EXPECT_EQ(read.bottomMargin, 6);
    EXPECT_EQ(read.leftMargin, 7);
    EXPECT_EQ(read.rightMargin, 8);
}

TEST_F(PrintLayoutTest, ExtraLinesKeepTheirOrderAndTheirQuotes) {
    // The lines hold quotes, SQL-like text and an empty line, each of which must be stored and
    // read back exactly.
    const QStringList lines = {QStringLiteral("保修一年"), QStringLiteral("他说\"包退\"，'三天'"),
                               QStringLiteral("x\"); DELETE FROM customer_prtset; --"), QString()};
    PrintLayout::saveExtraLines(db, lines);
    EXPECT_EQ(PrintLayout::loadExtraLines(db), lines);
    // customer_prtset still has its one row, so the line was stored as plain text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM customer_prtset")).toInt(), 1);

    // Saving replaces the whole list, in the new order.
    PrintLayout::saveExtraLines(db, {lines[1], lines[0]});
    EXPECT_EQ(PrintLayout::loadExtraLines(db), QStringList({lines[1], lines[0]}));

    // An empty list clears every stored line.
    PrintLayout::saveExtraLines(db, {});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM customer_prtsm")).toInt(), 0);
}

// The delete and the first insert run before the failure; the previous lines survive, so the save
// is undone as a whole.
TEST_F(PrintLayoutTest, AFailedExtraLinesSaveKeepsTheStoredLines) {
    const QStringList before = {QStringLiteral("一"), QStringLiteral("二")};
    PrintLayout::saveExtraLines(db, before);
    db.failAfter(4); // begin, delete and the first insert run; the second insert fails
    EXPECT_THROW(PrintLayout::saveExtraLines(db, {QStringLiteral("甲"), QStringLiteral("乙")}), DbError);
    EXPECT_EQ(PrintLayout::loadExtraLines(db), before);
}

/*
 * Tests SettingsStore over a minimal setting table seeded with five empty keys. The tests read and
 * write single values through the store and check that writes to absent keys insert nothing. They
 * also check how dates with varied separators are read, the order in which periodStart() picks its
 * date, and how writeVersionStamps() raises version values without lowering them.
 */
#include "db/SettingsStore.h"
#include "db/Database.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {
// Members start in declaration order, so the folder exists before the database and the database
// before the store that uses it.
class SettingsStoreTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Database db{dir.filePath(QStringLiteral("s.dat")), "k", Database::Mode::Create};
    SettingsStore settings{db};

    void SetUp() override {
        // Only the setting table is created, with each key present and empty, so keys outside this
        // list are absent.
        db.execScript(QStringLiteral("CREATE TABLE setting (setname TEXT, restr TEXT)"));
        for (const char *key : {"lastjc", "opendate", "dbver", "winstate", "internetdatetime"})
            db.exec(QStringLiteral("INSERT INTO setting VALUES(?, '')"), {QString::fromLatin1(key)});
    }
};
} // namespace

// Writing an absent key inserts nothing. flag() accepts " 1 " with spaces around it. The text with
// a quote is kept as a value: flag() reads it as false and the table still exists.
TEST_F(SettingsStoreTest, AbsentKeyReadsEmptyAndItsWriteChangesNothing) {
    EXPECT_EQ(settings.value(QStringLiteral("nosuchkey")), QString());
    settings.setValue(QStringLiteral("nosuchkey"), QStringLiteral("1"));
    EXPECT_FALSE(settings.contains(QStringLiteral("nosuchkey")));
    settings.setValue(QStringLiteral("internetdatetime"), QStringLiteral(" 1 "));
    EXPECT_TRUE(settings.flag(QStringLiteral("internetdatetime")));
    settings.setValue(QStringLiteral("internetdatetime"), QStringLiteral("1\"; DROP TABLE setting"));
    EXPECT_FALSE(settings.flag(QStringLiteral("internetdatetime")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("setting")));
}

// Slash, dash, dot and 年 separators all read as dates, while digits without separators and empty
// text read as an invalid QDate.
TEST_F(SettingsStoreTest, StoredDatesReadWhateverSeparatorTheyWereWrittenWith) {
    struct Case {
        const char *stored;
        QDate expected;
    };
    const Case cases[] = {
        {"2008/4/1", QDate(2008, 4, 1)},
        {"2008-4-1", QDate(2008, 4, 1)},
        {"2008.04.01", QDate(2008, 4, 1)},
        {"2008年4年1", QDate(2008, 4, 1)},
        {"2026-12-31", QDate(2026, 12, 31)},
        {"20080401", QDate()},
        {"", QDate()},
    };
    for (const Case &c : cases) {
        settings.setValue(QStringLiteral("lastjc"), QString::fromUtf8(c.stored));
        EXPECT_EQ(settings.date(QStringLiteral("lastjc")), c.expected) << c.stored;
    }
    // Slashes become dashes; text without slashes comes back unchanged.
    EXPECT_EQ(SettingsStore::normaliseSeparator(QStringLiteral("2008/4/1")), QStringLiteral("2008-4-1"));
    EXPECT_EQ(SettingsStore::normaliseSeparator(QStringLiteral("20080401")), QStringLiteral("20080401"));
}

// An empty opening date falls back to today, a set opening date replaces it, and a last settlement
// date takes precedence over both.
TEST_F(SettingsStoreTest, PeriodStartIsLastSettlementElseOpeningElseToday) {
    const QDate today(2026, 12, 12);
    EXPECT_EQ(settings.periodStart(today), today);
    settings.setValue(QStringLiteral("opendate"), QStringLiteral("2026/3/7"));
    EXPECT_EQ(settings.periodStart(today), QDate(2026, 3, 7));
    settings.setValue(QStringLiteral("lastjc"), QStringLiteral("2026-11-1"));
    EXPECT_EQ(settings.periodStart(today), QDate(2026, 11, 1));
}

TEST_F(SettingsStoreTest, VersionStampsRaiseButNeverLower) {
    struct Case {
        const char *stored;
        const char *after;
    };
    // 1.7 counts as higher than 1.66 and is kept, so the comparison is not part by part; empty
    // text is raised to 1.66.
    for (const Case &c : {Case{"1.5", "1.66"}, Case{"1.7", "1.7"}, Case{"1.66", "1.66"}, Case{"", "1.66"}}) {
        settings.setValue(QStringLiteral("dbver"), QString::fromLatin1(c.stored));
        settings.writeVersionStamps();
        EXPECT_EQ(settings.value(QStringLiteral("dbver")), QString::fromLatin1(c.after)) << c.stored;
    }
    // Free_Curver: inserted once when absent, raised when lower, kept when higher.
    EXPECT_EQ(settings.value(QStringLiteral("Free_Curver")), QStringLiteral("1.69"));
    // The insert happens once, so later calls find the key and leave one row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM setting WHERE setname='Free_Curver'")).toInt(),
              1);
    settings.setValue(QStringLiteral("Free_Curver"), QStringLiteral("1.5"));
    settings.writeVersionStamps();
    EXPECT_EQ(settings.value(QStringLiteral("Free_Curver")), QStringLiteral("1.69"));
    settings.setValue(QStringLiteral("Free_Curver"), QStringLiteral("2.01"));
    settings.writeVersionStamps();
    EXPECT_EQ(settings.value(QStringLiteral("Free_Curver")), QStringLiteral("2.01"));
}

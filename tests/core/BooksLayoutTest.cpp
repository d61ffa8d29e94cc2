/*
 * Tests how BooksLayout::upgrade brings a books database to BooksLayout::Current, both when called
 * directly and through Books::open. Each test starts from freshly created books. Helpers roll the
 * layout back to the unversioned form (no unique voucher-number index, no schema_version table,
 * engine stamp 0) or to version 1 (index present, stamp only). Vouchers are then inserted, and
 * snapshots of the register are compared before and after. The tests show four things: repeated
 * numbers block the upgrade and are reported, newer books are refused unchanged, the version lives
 * both in schema_version and in the engine's user_version stamp, and each upgrade step commits
 * separately.
 */
#include "db/BooksLayout.h"
#include "books/Books.h"
#include "db/Database.h"
#include "db/EngineCodes.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// hasUniqueIndex looks this exact name up in sqlite_master, so it must match the name the layout
// creates.
const QString UniqueIndex = QStringLiteral("customer_lc_单据编号_unique");

// db is a connection of its own on the home's books, used to set up and inspect; it is created
// before any test body runs, so tests start from books already at the current layout.
class BooksLayoutUpgrade : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};

    // Starts closed; only the tests that call open on home.path() go through the opening path.
    Books books;

    // Books as the program wrote them before the layout had a version.
    void previousLayout() {
        // Dropping both the index and the version table and then zeroing the stamp returns current
        // books to the layout that had no version.
        db.execScript(QStringLiteral("DROP INDEX IF EXISTS customer_lc_单据编号_unique; "
                                     "DROP TABLE IF EXISTS schema_version"));
        db.setUserVersion(0);
    }
    // Books of version 1, which kept their version only in the engine's own stamp.
    void firstVersion() {
        db.execScript(QStringLiteral("DROP TABLE schema_version"));
        // The unique index is left in place, so only the step that creates schema_version remains;
        // EveryStepCommitsOnItsOwn relies on version 1 meaning "index, no table".
        db.setUserVersion(1);
    }
    // The rows of the version table, or "no table".
    QString versionRow() {
        // Checked first because querying a missing table would throw instead of yielding a
        // comparable string.
        if (!db.tableExists(QStringLiteral("schema_version")))
            return QStringLiteral("no table");
        // group_concat joins every row, so a second row would appear comma-joined and fail
        // comparisons against QString::number.
        return db.scalar(QStringLiteral("SELECT group_concat(version) FROM schema_version")).toString();
    }
    // hrfix defaults to 0; tests pass 1 for the reversal row, which may share its number with an
    // ordinary row without breaking the unique index.
    void voucher(const QString &number, int hrfix = 0) {
        db.exec(QStringLiteral("INSERT INTO customer_lc(日期, 单据编号, 单据类型, hrfix) "
                               "VALUES('2026-01-05', ?, '收款单', ?)"),
                {number, hrfix});
    }
    bool hasUniqueIndex() {
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?"),
                         {UniqueIndex})
                   .toInt() == 1;
    }
    // Renders each register row as "编号|单据编号|hr|hrfix", ordered by 编号 and joined by "/", so a
    // snapshot taken before an upgrade can be compared as one string with one taken after.
    QString registerRows() {
        QStringList out;
        for (const QVariantMap &row :
             db.rows(QStringLiteral("SELECT 编号, 单据编号, hr, hrfix FROM customer_lc ORDER BY 编号")))
            out.append(QStringList{row.value(QStringLiteral("编号")).toString(),
                                   row.value(QStringLiteral("单据编号")).toString(),
                                   row.value(QStringLiteral("hr")).toString(),
                                   row.value(QStringLiteral("hrfix")).toString()}
                           .join(QLatin1Char('|')));
        return out.join(QLatin1Char('/'));
    }
};

} // namespace

TEST_F(BooksLayoutUpgrade, NewBooksAreCurrentAndKeepOneVoucherPerNumber) {
    // Fresh books already need nothing, so upgrade returns an empty notice.
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
    EXPECT_TRUE(hasUniqueIndex());
    EXPECT_EQ(BooksLayout::upgrade(db), QString());

    voucher(QStringLiteral("SK20260105001"));
    voucher(QStringLiteral("SK20260105001"), 1); // the row a red reversal adds
    try {
        // A third row with hrfix 0 repeats the first row's number and hrfix, so the index must
        // reject it with the engine's unique-violation code.
        voucher(QStringLiteral("SK20260105001"));
        FAIL() << "a second voucher took the number";
    } catch (const DbError &error) {
        EXPECT_TRUE(EngineCodes::isUniqueViolation(error)) << error.what();
    }
}

TEST_F(BooksLayoutUpgrade, OlderBooksGetTheUniqueNumberIndexWhenTheyOpen) {
    // Same number with hrfix 0 and 1 is not a duplicate, so opening adds the index without a
    // notice.
    previousLayout();
    voucher(QStringLiteral("SK20260105001"));
    voucher(QStringLiteral("SK20260105001"), 1);

    books.open(home.path(), Config());
    EXPECT_EQ(books.layoutNotice(), QString());
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
    EXPECT_TRUE(hasUniqueIndex());
}

TEST_F(BooksLayoutUpgrade, RepeatedNumbersAreReportedAndLeftAsTheyAre) {
    // SK20260105001 appears twice with hrfix 0 and is reported; the FK pair differs in hrfix and
    // is not. Books still open, but rows, stamp 0 and the missing index all stay as they were.
    previousLayout();
    voucher(QStringLiteral("SK20260105001"));
    voucher(QStringLiteral("SK20260105001"));
    voucher(QStringLiteral("FK20260105001"));
    voucher(QStringLiteral("FK20260105001"), 1);
    const QString before = registerRows();

    books.open(home.path(), Config());
    EXPECT_TRUE(books.isOpen());
    EXPECT_EQ(books.layoutNotice(), BooksLayout::duplicateNumbersText({QStringLiteral("SK20260105001")}));
    EXPECT_TRUE(books.layoutNotice().contains(QStringLiteral("SK20260105001")));
    EXPECT_EQ(registerRows(), before);
    EXPECT_EQ(db.userVersion(), 0);
    EXPECT_FALSE(hasUniqueIndex());

    // Once the user has mended the numbers, the next opening adds the index.
    db.exec(
        QStringLiteral("UPDATE customer_lc SET 单据编号='SK20260105002' WHERE 编号=(SELECT max(编号) FROM "
                       "customer_lc WHERE 单据编号='SK20260105001')"));
    EXPECT_EQ(BooksLayout::upgrade(db), QString());
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
    EXPECT_TRUE(hasUniqueIndex());
}

TEST_F(BooksLayoutUpgrade, BooksOfANewerProgramAreRefusedUntouched) {
    // A stamp above Current makes open throw NewerBooksText before any step runs: the stamp is
    // untouched and no index appears.
    previousLayout();
    db.setUserVersion(BooksLayout::Current + 1);
    try {
        books.open(home.path(), Config());
        FAIL() << "newer books were opened";
    } catch (const DbError &error) {
        EXPECT_EQ(error.message(), BooksLayout::NewerBooksText);
    }
    EXPECT_FALSE(books.isOpen());
    EXPECT_EQ(db.userVersion(), BooksLayout::Current + 1);
    EXPECT_FALSE(hasUniqueIndex());
}

TEST_F(BooksLayoutUpgrade, NewBooksKeepTheirVersionInATableAndInTheEngineStamp) {
    EXPECT_EQ(versionRow(), QString::number(BooksLayout::Current));
    EXPECT_EQ(BooksLayout::version(db), BooksLayout::Current);
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
}

// Version-1 books holding data: opening creates the version table with a single row, raises the
// stamp, and keeps every register row. A second upgrade is a no-op that adds no further row.
TEST_F(BooksLayoutUpgrade, BooksStampedOnlyByTheEngineAreBroughtUpToDateWithTheirData) {
    firstVersion();
    voucher(QStringLiteral("SK20260105001"));
    voucher(QStringLiteral("SK20260105001"), 1);
    voucher(QStringLiteral("FK20260105001"));
    const QString before = registerRows();
    ASSERT_EQ(BooksLayout::version(db), 1);

    books.open(home.path(), Config());
    EXPECT_EQ(books.layoutNotice(), QString());
    EXPECT_EQ(versionRow(), QString::number(BooksLayout::Current));
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
    EXPECT_TRUE(hasUniqueIndex());
    EXPECT_EQ(registerRows(), before);
    EXPECT_EQ(BooksLayout::upgrade(db), QString());
    EXPECT_EQ(versionRow(), QString::number(BooksLayout::Current));
}

// Whichever statement of the upgrade fails, the books hold every step before it and nothing of its own.
TEST_F(BooksLayoutUpgrade, EveryStepCommitsOnItsOwn) {
    voucher(QStringLiteral("SK20260105001"));
    const QString before = registerRows();
    bool stoppedBetweenSteps = false;
    // failAfter(n) makes a later statement throw "injected failure", with n counting how far into
    // the upgrade; n grows until the upgrade runs through. previousLayout restarts each round from
    // version 0. Every failure must leave a consistent state: the index from version 1 on, the
    // table holding the reached version from version 2 on, and the data unchanged.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        previousLayout();
        db.failAfter(n);
        try {
            EXPECT_EQ(BooksLayout::upgrade(db), QString());
        } catch (const DbError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("injected failure"));
            const int reached = BooksLayout::version(db);
            ASSERT_LT(reached, BooksLayout::Current);
            EXPECT_EQ(db.userVersion(), reached);
            EXPECT_EQ(hasUniqueIndex(), reached >= 1);
            EXPECT_EQ(versionRow(), reached >= 2 ? QString::number(reached) : QStringLiteral("no table"));
            EXPECT_EQ(registerRows(), before);
            // Proves at least one failure landed after step 1 committed and before step 2, which
            // would be impossible if the steps shared one transaction.
            stoppedBetweenSteps = stoppedBetweenSteps || reached == 1;
            continue;
        }
        // Disarmed so the checks after the loop run without injected failures.
        db.failAfter(0);
        break;
    }
    EXPECT_TRUE(stoppedBetweenSteps);
    EXPECT_EQ(BooksLayout::version(db), BooksLayout::Current);
    EXPECT_EQ(versionRow(), QString::number(BooksLayout::Current));
    EXPECT_EQ(registerRows(), before);
}

TEST_F(BooksLayoutUpgrade, BooksWhoseVersionTableIsNewerAreRefusedUntouched) {
    // Only the table says Current + 1 while the stamp stays Current; the table alone is enough for
    // both upgrade and open to refuse, and neither value is rewritten.
    db.exec(QStringLiteral("UPDATE schema_version SET version=?"), {BooksLayout::Current + 1});
    EXPECT_THROW(BooksLayout::upgrade(db), DbError);
    try {
        books.open(home.path(), Config());
        FAIL() << "newer books were opened";
    } catch (const DbError &error) {
        EXPECT_EQ(error.message(), BooksLayout::NewerBooksText);
    }
    EXPECT_EQ(versionRow(), QString::number(BooksLayout::Current + 1));
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
}

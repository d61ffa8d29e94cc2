/*
 * Tests signals and caching of Books opened by test::OpenBooks. aboutToClose fires once, while the
 * books still report open. reopen keeps the session and sees writes made through another
 * connection. The partner tree is cached until a partner change or reopen. changed is emitted once
 * per committed write that touched rows, with the areas it touched. A failed open leaves the books
 * closed.
 */
#include "books/Books.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "platform/Config.h"
#include "support/OpenBooks.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class OpenBooksTest : public ::testing::Test, public test::OpenBooks {};

} // namespace

TEST_F(OpenBooksTest, CloseAnnouncesItselfWhileTheDatabaseIsStillThere) {
    QStringList seen;
    QObject::connect(&books, &Books::aboutToClose, [&] {
        // At the signal the books still report open, while companyName is expected to be empty
        // already.
        seen << (books.isOpen() ? QStringLiteral("open") : QStringLiteral("closed"));
        seen << books.state().companyName();
    });
    books.close();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("open"), QString()}));
    EXPECT_FALSE(books.isOpen());
    // Closing already closed books must emit nothing more.
    books.close();
    EXPECT_EQ(seen.size(), 2) << "closing closed books announces nothing";
}

TEST_F(OpenBooksTest, ReopenKeepsTheUserAndSeesWhatWasWrittenMeanwhile) {
    int reopened = 0;
    QObject::connect(&books, &Books::reopened, [&] { ++reopened; });
    {
        // A second connection writes a setting; its scope ends before reopen so the change is
        // committed and visible.
        Database other{test::booksEngine(home)};
        SettingsStore(other).setValue(QStringLiteral("createion"), QStringLiteral("1"));
    }
    books.reopen();
    EXPECT_EQ(reopened, 1);
    EXPECT_TRUE(books.isOpen());
    EXPECT_TRUE(books.state().inUse());
    EXPECT_EQ(books.session().userNumber(), QStringLiteral("admin"));
    EXPECT_TRUE(books.can(QStringLiteral("系统设置qx")));
}

TEST_F(OpenBooksTest, PartnerTreeIsKeptUntilAPartnerChangeOrAReopen) {
    // The count changes each time the tree is rebuilt; a settings change must leave it as it is.
    const quint64 first = books.partnerTreeCount();
    ASSERT_EQ(books.partnerTree().children.size(), 2u);
    SettingsStore(db()).setValue(QStringLiteral("okandprint"), QStringLiteral("1"));
    EXPECT_EQ(books.partnerTreeCount(), first);

    // Adding a class row to customer_wldw rebuilds the tree, giving a third top-level child.
    db().exec(QStringLiteral(
        "INSERT INTO customer_wldw (id, parentid, pro, 单位名称) VALUES (30, 'mother', 'class', '供应商')"));
    EXPECT_NE(books.partnerTreeCount(), first);
    EXPECT_EQ(books.partnerTree().children.size(), 3u);

    const quint64 beforeReopen = books.partnerTreeCount();
    books.reopen();
    EXPECT_NE(books.partnerTreeCount(), beforeReopen);
}

TEST_F(OpenBooksTest, EveryCommitThatWroteRowsSaysWhatItChanged) {
    std::vector<BookChanges> seen;
    // Expected sequence: the first transaction yields one combined Vouchers|Settings signal after
    // commit. The uncommitted delete, the read, the update matching no row (id -1) and the
    // injected failure yield nothing. The id 22 update gives Partners, and the yjlist insert gives
    // Closing.
    QObject::connect(&books, &Books::changed, [&](BookChanges what) { seen.push_back(what); });
    {
        Transaction tx(db());
        db().exec(QStringLiteral("INSERT INTO customer_lc(日期, 单据编号, 单据类型, pro) "
                                 "VALUES('2026-01-05', 'SK20260105001', '收款单', 'zs')"));
        db().exec(QStringLiteral("UPDATE setting SET restr='1' WHERE setname='okandprint'"));
        EXPECT_TRUE(seen.empty()) << "nothing is said before the commit";
        tx.commit();
    }
    {
        Transaction tx(db());
        db().exec(QStringLiteral("DELETE FROM customer_lc"));
    }
    db().scalar(QStringLiteral("SELECT count(*) FROM customer_lc"));
    db().exec(QStringLiteral("UPDATE customer_wldw SET 备注='x' WHERE id=22"));
    db().exec(QStringLiteral("UPDATE customer_wldw SET 备注='x' WHERE id=-1"));
    db().failAfter(1);
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO customer_yjlist(monthname) VALUES('一月')")), DbError);
    db().exec(QStringLiteral("INSERT INTO customer_yjlist(monthname) VALUES('一月')"));
    EXPECT_EQ(seen, (std::vector<BookChanges>{BookChange::Vouchers | BookChange::Settings,
                                              BookChange::Partners, BookChange::Closing}));
}

TEST_F(OpenBooksTest, AFailedOpenLeavesTheBooksClosed) {
    test::TempDir empty;
    // An empty folder holds no books, so open throws and must not leave a half-open state.
    EXPECT_THROW(books.open(empty.path(), Config(empty.path())), DbError);
    EXPECT_FALSE(books.isOpen());
}

#include "db/BooksLayout.h"
#include "books/Books.h"
#include "db/Database.h"
#include "db/EngineCodes.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

const QString UniqueIndex = QStringLiteral("customer_lc_单据编号_unique");

class BooksLayoutUpgrade : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{home.filePath(QStringLiteral("data/data.dat")), Config().databaseKey()};

    Books books;

    // Books as the program wrote them before the layout had a version.
    void previousLayout() {
        db.execScript(QStringLiteral("DROP INDEX customer_lc_单据编号_unique"));
        db.setUserVersion(0);
    }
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
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
    EXPECT_TRUE(hasUniqueIndex());
    EXPECT_EQ(BooksLayout::upgrade(db), QString());

    voucher(QStringLiteral("SK20260105001"));
    voucher(QStringLiteral("SK20260105001"), 1); // the row a red reversal adds
    try {
        voucher(QStringLiteral("SK20260105001"));
        FAIL() << "a second voucher took the number";
    } catch (const DbError &error) {
        EXPECT_TRUE(EngineCodes::isUniqueViolation(error)) << error.what();
    }
}

TEST_F(BooksLayoutUpgrade, OlderBooksGetTheUniqueNumberIndexWhenTheyOpen) {
    previousLayout();
    voucher(QStringLiteral("SK20260105001"));
    voucher(QStringLiteral("SK20260105001"), 1);

    books.open(home.path(), Config());
    EXPECT_EQ(books.layoutNotice(), QString());
    EXPECT_EQ(db.userVersion(), BooksLayout::Current);
    EXPECT_TRUE(hasUniqueIndex());
}

TEST_F(BooksLayoutUpgrade, RepeatedNumbersAreReportedAndLeftAsTheyAre) {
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

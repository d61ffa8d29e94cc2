/*
 * Tests OpeningBalances, which stores the company details and the opening cash and bank amounts of
 * a set of books. finish writes the company and four settings keys, opening and current balance
 * for cash and for bank, and returns an empty string on success or a refusal message. saveCompany
 * writes only the company, and read returns both along with whether the books are in use.
 * balanceKeys reads the four keys back as stored text, so the tests see the exact formatting.
 */
#include "opening/OpeningBalances.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/SettingsStore.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Each test gets a fresh home and database, where the four balance keys read "0" and the company
// name is empty.
class Opening : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    OpeningBalances opening{db};
    SettingsStore settings{db};

    const CompanyDetails acme{QStringLiteral("顺达商贸"), QStringLiteral("南京路1号"),
                              QStringLiteral("021-5555")};

    QStringList balanceKeys() {
        QStringList values;
        for (const char *key : {"initcash", "yecash", "initbankmoney", "bankmoney"})
            values << settings.value(QString::fromLatin1(key));
        return values;
    }
};

} // namespace

TEST_F(Opening, FinishSetsOpeningAndCurrentBalancesAndTheCompany) {
    // Amounts are written with two decimals, and after finish the current balance equals the
    // opening one for both cash and bank.
    ASSERT_TRUE(opening.finish(acme, Money::fromYuan(100), Money()).isEmpty());
    EXPECT_EQ(balanceKeys(), (QStringList{QStringLiteral("100.00"), QStringLiteral("100.00"),
                                          QStringLiteral("0.00"), QStringLiteral("0.00")}));

    // Opened again, the page shows what the last finish saved.
    ASSERT_TRUE(opening.finish(acme, Money::fromFen(125050), Money::fromFen(3)).isEmpty());
    const OpeningBalances::Figures figures = opening.read();
    EXPECT_EQ(figures.company.name, acme.name);
    EXPECT_EQ(figures.company.address, acme.address);
    EXPECT_EQ(figures.company.phone, acme.phone);
    EXPECT_EQ(figures.cash, Money::fromFen(125050));
    EXPECT_EQ(figures.bank, Money::fromFen(3));
    EXPECT_FALSE(figures.booksInUse);
    EXPECT_EQ(balanceKeys(), (QStringList{QStringLiteral("1250.50"), QStringLiteral("1250.50"),
                                          QStringLiteral("0.03"), QStringLiteral("0.03")}));
}

// saveCompany leaves the amount keys as they stand, "7.5" unformatted, and read still parses that
// into 750 fen.
TEST_F(Opening, CloseKeepsTheCompanyButNotTheAmounts) {
    settings.setValue(QStringLiteral("initcash"), QStringLiteral("7.5"));
    settings.setValue(QStringLiteral("yecash"), QStringLiteral("7.5"));
    opening.saveCompany(acme);
    EXPECT_EQ(balanceKeys(), (QStringList{QStringLiteral("7.5"), QStringLiteral("7.5"), QStringLiteral("0"),
                                          QStringLiteral("0")}));
    EXPECT_EQ(opening.read().company.address, acme.address);
    EXPECT_EQ(opening.read().cash, Money::fromFen(750));
}

// With createion set to "1", finish refuses and writes neither the amounts nor the company, while
// saveCompany still works.
TEST_F(Opening, BooksInUseRefuseNewAmountsButKeepTheCompanyEditable) {
    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    EXPECT_TRUE(opening.read().booksInUse);
    EXPECT_EQ(opening.finish(acme, Money::fromYuan(5), Money::fromYuan(5)),
              QStringLiteral("帐套已经正式使用，期初数据不允许修改"));
    EXPECT_EQ(balanceKeys(), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                          QStringLiteral("0")}));
    EXPECT_TRUE(opening.read().company.name.isEmpty());
    opening.saveCompany(acme);
    EXPECT_EQ(opening.read().company.name, acme.name);
}

// Either amount below zero is refused, and −1 fen is enough.
TEST_F(Opening, NegativeAmountsAreRefused) {
    EXPECT_EQ(opening.finish(acme, Money::fromYuan(-1), Money()), QStringLiteral("期初金额不能为负数"));
    EXPECT_EQ(opening.finish(acme, Money(), Money::fromFen(-1)), QStringLiteral("期初金额不能为负数"));
    EXPECT_EQ(balanceKeys().join(u','), QStringLiteral("0,0,0,0"));
}

TEST_F(Opening, FailedFinishWritesNothing) {
    db.failAfter(4); // begin, the phase check, the cash keys, then the bank keys fail
    // The DbError from the failing statement propagates out of finish, and the cash keys and
    // company written before it are not kept.
    EXPECT_THROW(opening.finish(acme, Money::fromYuan(9), Money::fromYuan(9)), DbError);
    EXPECT_EQ(balanceKeys().join(u','), QStringLiteral("0,0,0,0"));
    EXPECT_TRUE(opening.read().company.name.isEmpty());
}

// With the phone row deleted, saveCompany inserts it anew rather than only updating, which brings
// the table back to three rows.
TEST_F(Opening, MissingCompanyRowIsWrittenAfresh) {
    db.exec(QStringLiteral("DELETE FROM customer_coinfo WHERE cname='电话'"));
    opening.saveCompany(acme);
    EXPECT_EQ(opening.read().company.phone, acme.phone);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_coinfo")).toInt(), 3);
}

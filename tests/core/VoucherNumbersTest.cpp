/*
 * Checks how DocumentNumbers hands out voucher numbers. A kind prefix and the date form a stem,
 * and next appends the lowest sequence not yet taken that day. A number counts as taken when it is
 * posted in customer_lc or reserved in customer_thchexec, compared by its exact text. The
 * fixture's post helper always inserts the same date and type, so only the number text decides
 * what counts as used.
 */
#include "db/Database.h"
#include "db/Transaction.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "vouchers/DocumentNumbers.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class VoucherNumbers : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    const QDate today{2026, 1, 5};

    void post(const QString &number) {
        db.exec(QStringLiteral(
                    "INSERT INTO customer_lc(日期, 单据编号, 单据类型) VALUES('2026-01-05', ?, '收款单')"),
                {number});
    }
    QString next(VoucherKind::Id kind = VoucherKind::Id::Receipt) {
        return DocumentNumbers::next(db, kind, today);
    }
};

} // namespace

TEST_F(VoucherNumbers, FirstNumberOfTheDayIsSequenceOne) {
    // Each kind has its own prefix, and sequence 1 is written with three digits.
    EXPECT_EQ(next(), QStringLiteral("SK20260105001"));
    EXPECT_EQ(next(VoucherKind::Id::Transfer), QStringLiteral("TX20260105001"));
}

TEST_F(VoucherNumbers, TakesTheFirstFreeSequence) {
    post(QStringLiteral("SK20260105001"));
    post(QStringLiteral("SK20260105003"));
    // A gap is filled before the highest number is passed: with 001 and 003 taken next gives 002,
    // and once 002 is taken it gives 004.
    EXPECT_EQ(next(), QStringLiteral("SK20260105002"));
    post(QStringLiteral("SK20260105002"));
    EXPECT_EQ(next(), QStringLiteral("SK20260105004"));
}

TEST_F(VoucherNumbers, OtherDaysKindsDraftsAndLookalikesDoNotInterfere) {
    // Every row here has the date column 2026-01-05, so it is the date inside the number that
    // keeps these rows from counting.
    post(QStringLiteral("SK20260104001"));  // yesterday
    post(QStringLiteral("SK20260106001"));  // tomorrow
    post(QStringLiteral("FK20260105001"));  // another kind
    post(QStringLiteral("SK202601050001")); // not how sequence 1 is written
    post(QStringLiteral("SK20260105001A"));
    post(QStringLiteral("sk20260105001"));
    // A number that appears only in customer_cg does not count as taken.
    db.exec(QStringLiteral("INSERT INTO customer_cg(单据编号) VALUES('SK20260105001')"));
    EXPECT_EQ(next(), QStringLiteral("SK20260105001"));
}

TEST_F(VoucherNumbers, AReservedNumberCountsAsUsed) {
    db.exec(QStringLiteral("INSERT INTO customer_thchexec(单据编号) VALUES('SK20260105001')"));
    EXPECT_TRUE(DocumentNumbers::isUsed(db, QStringLiteral("SK20260105001")));
    EXPECT_EQ(next(), QStringLiteral("SK20260105002"));
}

TEST_F(VoucherNumbers, IsUsedLooksAtPostedVouchersOnly) {
    post(QStringLiteral("SK20260105001"));
    db.exec(QStringLiteral("INSERT INTO customer_cg(单据编号) VALUES('SK20260105002')"));
    EXPECT_TRUE(DocumentNumbers::isUsed(db, QStringLiteral("SK20260105001")));
    EXPECT_FALSE(DocumentNumbers::isUsed(db, QStringLiteral("SK20260105002")));
    EXPECT_FALSE(DocumentNumbers::isUsed(db, QStringLiteral("sk20260105001")));
}

TEST_F(VoucherNumbers, GrowsToFourDigitsAndRunsOutAfter9999) {
    const QString stem = DocumentNumbers::stem(VoucherKind::Id::Receipt, today);
    // Writes sequences from..to under one transaction that is committed once at the end.
    auto fill = [&](int from, int to) {
        Transaction tx(db);
        for (int sequence = from; sequence <= to; ++sequence)
            post(stem + DocumentNumbers::sequenceText(sequence));
        tx.commit();
    };
    fill(1, 999);
    // After 999 the sequence text widens to four digits instead of wrapping round.
    EXPECT_EQ(next(), QStringLiteral("SK202601051000"));
    fill(1000, 9999);
    // Once 1 to 9999 are all used, next returns an empty string; the count is kept per kind, so
    // payments still start at 001.
    EXPECT_EQ(next(), QString());
    EXPECT_EQ(next(VoucherKind::Id::Payment), QStringLiteral("FK20260105001"));
}

TEST_F(VoucherNumbers, TypedNumberIsUpperCaseAndAtMost13Characters) {
    EXPECT_EQ(DocumentNumbers::normalise(QStringLiteral("sk20260105001")), QStringLiteral("SK20260105001"));
    // Normalising upper-cases the text and cuts it to 13 characters, which drops the fourteenth
    // digit.
    EXPECT_EQ(DocumentNumbers::normalise(QStringLiteral("sk202601050012")), QStringLiteral("SK20260105001"));
    EXPECT_EQ(DocumentNumbers::normalise(QStringLiteral("收款a1")), QStringLiteral("收款A1"));
}

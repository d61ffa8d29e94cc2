/*
 * Tests ReminderScan, which lists partners whose receivable balance (debits less credits) reaches
 * the receivable limit or whose payable balance (credits less debits) reaches the payable limit.
 * Partners and ledger rows are inserted directly, so only the sums matter. A limit of zero
 * switches its side off, a selector can narrow the scan to one partner id, and storedLimits reads
 * both limits from settings. Rows come back in id order.
 */
#include "VoucherFixture.h"
#include "reminders/ReminderScan.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Partners with hand-made ledger rows: the scan reads nothing but the sums of j and d.
class RemindersScan : public test::VoucherBooks {
protected:
    // Inserts under parent 22 with the number in 简称; pro class makes a group row that the scan
    // must skip. Returns the new id as text.
    QString partner(const QString &number, const QString &pro = QStringLiteral("det")) {
        db.exec(QStringLiteral("INSERT INTO customer_wldw(parentid, pro, 单位名称, 简称, 联系电话, 联系人) "
                               "VALUES('22', ?, ?, ?, '010-1', '王五')"),
                {pro, number + QStringLiteral("公司"), number});
        return QString::number(db.lastInsertId());
    }
    // Amounts are parsed and stored in fen; hr marks a row as reversed.
    void ledger(const QString &id, const QString &j, const QString &d, int hr = 0) {
        db.exec(
            QStringLiteral(
                "INSERT INTO customer_lsz_wlfx(idate, wldwid, j, d, hr) VALUES('2026-01-02', ?, ?, ?, ?)"),
            {id, Money::parse(j)->fen(), Money::parse(d)->fen(), hr});
    }
    static ReminderScan::Limits limits(const char *receivable, const char *payable) {
        return {*Money::parse(QString::fromLatin1(receivable)), *Money::parse(QString::fromLatin1(payable))};
    }
    // Each row prints as number, receivable and payable joined by bars; a side that is not listed
    // prints as empty text.
    QStringList listed(const ReminderScan::Limits &l, const QString &selector = ReminderScan::AllPartners) {
        QStringList out;
        for (const ReminderRow &row : ReminderScan::scan(db, l, selector))
            out << row.number + QLatin1Char('|') + ReminderScan::amountText(row.receivable) +
                       QLatin1Char('|') + ReminderScan::amountText(row.payable);
        return out;
    }
};

} // namespace

// C1 is 1200 - 200 = 1000 and reaching the limit counts, while C2 at 999.99 falls short. C3 owes
// 500 and is listed, C4 at 499.99 is not, C5 is 1250.5 + 80 - 80 = 1250.5, and the class row G1 is
// skipped.
TEST_F(RemindersScan, ListsBalancesThatReachTheirLimitInIdOrder) {
    const QString atLimit = partner(QStringLiteral("C1"));
    const QString below = partner(QStringLiteral("C2"));
    const QString owed = partner(QStringLiteral("C3"));
    const QString owedLess = partner(QStringLiteral("C4"));
    const QString reversed = partner(QStringLiteral("C5"));
    partner(QStringLiteral("G1"), QStringLiteral("class"));
    ledger(atLimit, QStringLiteral("1200"), QStringLiteral("200"));
    ledger(below, QStringLiteral("999.99"), QStringLiteral("0"));
    ledger(owed, QStringLiteral("0"), QStringLiteral("500"));
    ledger(owedLess, QStringLiteral("0"), QStringLiteral("499.99"));
    // Reversed rows count like any other: the balance here is 1250.50.
    ledger(reversed, QStringLiteral("1250.5"), QStringLiteral("0"));
    ledger(reversed, QStringLiteral("80"), QStringLiteral("0"), 1);
    ledger(reversed, QStringLiteral("0"), QStringLiteral("80"), 1);

    EXPECT_EQ(
        listed(limits("1000", "500")),
        (QStringList{QStringLiteral("C1|1000|"), QStringLiteral("C3||-500"), QStringLiteral("C5|1250.5|")}));
}

// With a receivable limit of 0, C1's 5000 is not listed; with a payable limit of 0, C2's 800 is
// not.
TEST_F(RemindersScan, ALimitOfZeroTurnsItsSideOff) {
    const QString owes = partner(QStringLiteral("C1"));
    const QString owed = partner(QStringLiteral("C2"));
    ledger(owes, QStringLiteral("5000"), QStringLiteral("0"));
    ledger(owed, QStringLiteral("0"), QStringLiteral("800"));

    EXPECT_EQ(listed(limits("0", "500")), QStringList{QStringLiteral("C2||-800")});
    EXPECT_EQ(listed(limits("100", "0")), QStringList{QStringLiteral("C1|5000|")});
    EXPECT_TRUE(listed(limits("0", "0")).isEmpty());
}

TEST_F(RemindersScan, OnePartnerSelectorLooksAtThatPartnerOnly) {
    const QString first = partner(QStringLiteral("C1"));
    const QString second = partner(QStringLiteral("C2"));
    ledger(first, QStringLiteral("300"), QStringLiteral("0"));
    ledger(second, QStringLiteral("400"), QStringLiteral("0"));

    EXPECT_EQ(listed(limits("100", "100"), second), QStringList{QStringLiteral("C2|400|")});
    // An id with no partner gives an empty list.
    EXPECT_TRUE(listed(limits("100", "100"), QStringLiteral("999")).isEmpty());
}

// 1250.50 reads as 125050 fen, and the unparseable payable setting becomes zero, which switches
// that side off.
TEST_F(RemindersScan, StoredLimitsReadTheSettingsAndTreatGarbageAsOff) {
    settings.setValue(QStringLiteral("ysksx"), QStringLiteral("1250.50"));
    settings.setValue(QStringLiteral("yfksx"), QStringLiteral("lots"));
    const ReminderScan::Limits stored = ReminderScan::storedLimits(db);
    EXPECT_EQ(stored.receivable, Money::fromFen(125050));
    EXPECT_TRUE(stored.payable.isZero());
}

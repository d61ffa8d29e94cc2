/*
 * Checks that cash and bank are recognised only by their fixed subject ids 24 and 25, never by
 * name. Only lines on those ids may write to the cash or bank ledgers and move their balance keys.
 * The fixture puts the books into use with 1000.00 cash and 2000.00 bank. It then adds sub-account
 * 70 under bank with the same name as cash, so any match by name would show up as stray money
 * rows. slip and transfer build income slips and transfers, and moneyRows counts rows across both
 * money ledgers.
 */
#include "VoucherFixture.h"
#include "basedata/MoneyAccount.h"
#include "vouchers/VoucherStore.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Kind = VoucherKind::Id;

// Books in use with a bank sub-account 70 that is also called "现金".
class MoneyAccounts : public test::VoucherBooks {
protected:
    // The confirmation callback answers yes to every question, so none of these tests stops at a
    // prompt.
    PostingService service{db, clerk, [](const QStringList &) { return true; }};

    void SetUp() override {
        VoucherBooks::SetUp();
        inUse(QStringLiteral("1000.00"), QStringLiteral("2000.00"));
        db.exec(QStringLiteral("INSERT INTO customer_kjkm(id, parentid, pro, 科目全名, sys, 备注) "
                               "VALUES(70, '25', 'class', '现金', '0', '')"));
    }

    // Builds an income slip of 80 settled through the given account name and id; the ledgers store
    // the 80 as 8000, as CashUnderAnotherNameIsStillCash shows.
    Voucher slip(const QString &account, const QString &accountId) const {
        Voucher v;
        v.kind = Kind::IncomeSlip;
        v.date = test::VoucherToday;
        v.number = QStringLiteral("QT20260105001");
        v.partnerId = partnerId;
        v.partnerName = QStringLiteral("甲公司");
        v.handler = QStringLiteral("002-张三");
        v.settlementAccount = account;
        v.settlementAccountId = accountId;
        v.settlementAmountText = QStringLiteral("80");
        v.lines = {line(QStringLiteral("40"), QStringLiteral("销售收入"), QStringLiteral("80"))};
        return v;
    }
    // Builds a transfer of 5 whose one line goes from fromId to toId; both sides carry the same
    // name, so only the ids tell the accounts apart.
    Voucher transfer(const QString &fromId, const QString &toId) const {
        Voucher v;
        v.kind = Kind::Transfer;
        v.date = test::VoucherToday;
        v.number = QStringLiteral("TX20260105001");
        v.handler = QStringLiteral("002-张三");
        VoucherLine l;
        l.subjectId = fromId;
        l.subjectName = QStringLiteral("现金");
        l.pairedAccountId = toId;
        l.pairedAccount = QStringLiteral("现金");
        l.amountText = QStringLiteral("5");
        v.lines = {l};
        return v;
    }
    // Zero means no posting reached either the cash or the bank ledger.
    int moneyRows() {
        return db
            .scalar(QStringLiteral("SELECT (SELECT count(*) FROM customer_lsz_xj) + "
                                   "(SELECT count(*) FROM customer_lsz_bank)"))
            .toInt();
    }
};

} // namespace

TEST(MoneyAccount, CashAndBankAreKnownByTheirFixedSubjectIdsOnly) {
    EXPECT_EQ(MoneyAccount::bySubjectId(QStringLiteral("24")), &MoneyAccount::cash());
    EXPECT_EQ(MoneyAccount::bySubjectId(QStringLiteral("25")), &MoneyAccount::bank());
    // The match is on the exact id text: account names, a sub-account id, a leading space and zero
    // padding all give null.
    for (const char *other : {"", "现金", "银行存款", "70", " 24", "024"})
        EXPECT_EQ(MoneyAccount::bySubjectId(QString::fromUtf8(other)), nullptr) << other;
    EXPECT_EQ(MoneyAccount::cash().runningKey, QStringLiteral("yecash"));
    EXPECT_EQ(MoneyAccount::bank().openingKey, QStringLiteral("initbankmoney"));
    EXPECT_EQ(MoneyAccount::bank().ledger, QStringLiteral("customer_lsz_bank"));
}

TEST_F(MoneyAccounts, AnAccountNamedLikeCashMovesNoMoneyUnlessItIsCash) {
    // The slip uses the cash name but carries id 70, so it posts without a cash ledger row and
    // leaves yecash at 1000.00.
    ASSERT_TRUE(service.post(slip(QStringLiteral("现金"), QStringLiteral("70"))).posted());
    EXPECT_EQ(moneyRows(), 0);
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1000.00"));

    // Between cash and an account only called cash: no pair of one account, and nothing moves.
    const PostingResult moved = service.post(transfer(QStringLiteral("70"), QStringLiteral("24")));
    ASSERT_TRUE(moved.posted()) << moved.message.toStdString();
    EXPECT_EQ(moneyRows(), 0);
    // A transfer whose two sides are the same id is refused with the service's fixed text.
    EXPECT_EQ(service.post(transfer(QStringLiteral("24"), QStringLiteral("24"))).message,
              PostingService::SameAccountsText);
}

TEST_F(MoneyAccounts, CashUnderAnotherNameIsStillCash) {
    // Renaming subject 24 must not change how it is recognised.
    db.exec(QStringLiteral("UPDATE customer_kjkm SET 科目全名='库存现金' WHERE id=24"));
    ASSERT_TRUE(service.post(slip(QStringLiteral("库存现金"), QStringLiteral("24"))).posted());
    // The ledger row stores the amount scaled by 100 (80 becomes 8000) together with the account's
    // current name, and yecash goes from 1000.00 to 1080.00.
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_xj"), QStringLiteral("金额,类别")),
              QStringList{QStringLiteral("8000|库存现金")});
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1080.00"));
}

TEST_F(MoneyAccounts, StoredAccountsAreFoundAgainInTheAccountTreeByName) {
    db.exec(QStringLiteral("INSERT INTO customer_kjkm(id, parentid, pro, 科目全名, sys, 备注) "
                           "VALUES(71, '25', 'class', '工行', '0', '')"));
    // The draft carries account names only, so saving it and loading it back must fill in the ids
    // by looking the names up in customer_kjkm: 工行 gives 71 and 银行存款 gives 25.
    Voucher draft = transfer(QString(), QString());
    draft.lines[0].subjectName = QStringLiteral("工行");
    draft.lines[0].pairedAccount = QStringLiteral("银行存款");
    const std::optional<StoredVoucher> back =
        VoucherStore::loadDraft(db, service.saveDraft(draft, 0).registerId);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->voucher.lines[0].subjectId, QStringLiteral("71"));
    EXPECT_EQ(back->voucher.lines[0].pairedAccountId, QStringLiteral("25"));

    // The root comes before the sub-account of the same name.
    const PostingResult posted = service.post(slip(QStringLiteral("现金"), QStringLiteral("24")));
    // Reading the posted voucher back must give 24, even though subject 70 carries the same name.
    const std::optional<StoredVoucher> stored = VoucherStore::loadPosted(db, posted.registerId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->voucher.settlementAccountId, QStringLiteral("24"));
}

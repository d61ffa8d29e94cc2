#include "VoucherFixture.h"
#include "db/Transaction.h"
#include "vouchers/VoucherStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

using namespace ledgora;

namespace {

using Kind = VoucherKind::Id;
const QDate Today = test::VoucherToday;
const QString Cash = QStringLiteral("现金");
const QString Bank = QStringLiteral("银行存款");

// Two writers on one file: `db` (writer A, the fixture's connection) and `other` (writer B). A's
// question is where B gets in: B writes while A's dialog is open, before A's write begins.
class TwoWriters : public test::VoucherBooks {
protected:
    Database other{test::booksEngine(home)};
    std::function<void()> meanwhile; // run once, when A is asked `meanwhileAt`
    QStringList meanwhileAt = PostingService::DayGapQuestion;
    PostingService a{db, clerk, [this](const QStringList &question) {
                         if (meanwhile && question == meanwhileAt)
                             std::exchange(meanwhile, nullptr)();
                         return true;
                     }};
    PostingService b{other, clerk, [](const QStringList &) { return true; }};

    void SetUp() override {
        VoucherBooks::SetUp();
        inUse(QStringLiteral("1000.00"), QStringLiteral("2000.00"));
        // A voucher four days back makes every posting ask the day-gap question.
        db.exec(QStringLiteral("INSERT INTO customer_lc(日期, 单据编号, 单据类型, pro) VALUES('2026-01-01', "
                               "'SK1', '收款单', 'zs')"));
    }

    static Voucher transfer(const QString &number, const QString &from, const QString &to,
                            const QString &amount) {
        Voucher v;
        v.kind = Kind::Transfer;
        v.date = Today;
        v.number = number;
        v.handler = QStringLiteral("002-张三");
        VoucherLine l;
        l.subjectName = from;
        l.subjectId = accountId(from);
        l.pairedAccount = to;
        l.pairedAccountId = accountId(to);
        l.amountText = amount;
        v.lines = {l};
        return v;
    }
    Voucher receipt(const QString &number, const QString &cash) const {
        Voucher v;
        v.kind = Kind::Receipt;
        v.date = Today;
        v.number = number;
        v.partnerId = partnerId;
        v.partnerName = QStringLiteral("甲公司");
        v.handler = QStringLiteral("002-张三");
        v.lines = {line(QStringLiteral("24"), Cash, cash)};
        return v;
    }
    static void posts(PostingService &service, const Voucher &v) {
        const PostingResult result = service.post(v);
        ASSERT_TRUE(result.posted()) << result.message.toStdString();
    }
    // B posts a voucher dated before the day gap, so A's next posting asks again.
    void byB(Voucher v) {
        v.date = QDate(2026, 1, 1);
        posts(b, v);
    }
    QStringList balances(const QString &table) { return cols(table, QStringLiteral("单据编号,金额,余额")); }
};

} // namespace

TEST_F(TwoWriters, TransferStartsFromTheBalancesOfItsOwnWrite) {
    meanwhile = [this] { byB(receipt(QStringLiteral("SK20260105001"), QStringLiteral("500"))); };
    posts(a, transfer(QStringLiteral("TX20260105001"), Cash, Bank, QStringLiteral("300")));

    EXPECT_EQ(balances(QStringLiteral("customer_lsz_xj")),
              (QStringList{QStringLiteral("SK20260105001|50000|150000"),
                           QStringLiteral("TX20260105001|-30000|120000")}));
    EXPECT_EQ(balances(QStringLiteral("customer_lsz_bank")),
              QStringList{QStringLiteral("TX20260105001|30000|230000")});
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1200.00"));
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("2300.00"));
}

// What B does while A's question is open turns A's posting into a refusal that writes nothing. The
// cases run in order on the same books.
TEST_F(TwoWriters, GuardsAreCheckedAgainOnTheBooksAsTheWriteFindsThem) {
    const struct {
        const char *name;
        std::function<void()> meanwhile;
        Voucher voucher;
        QString message;
    } cases[] = {
        {"the cash went elsewhere",
         [this] { byB(transfer(QStringLiteral("TX20260105001"), Cash, Bank, QStringLiteral("500"))); },
         transfer(QStringLiteral("TX20260105002"), Cash, Bank, QStringLiteral("800")),
         PostingService::shortBalanceText(1)},
        {"the number was taken",
         [this] { byB(receipt(QStringLiteral("SK20260105001"), QStringLiteral("20"))); },
         receipt(QStringLiteral("SK20260105001"), QStringLiteral("10")), PostingService::NumberUsedText},
        {"the transfer's number was taken",
         [this] { byB(transfer(QStringLiteral("TX20260105003"), Cash, Bank, QStringLiteral("20"))); },
         transfer(QStringLiteral("TX20260105003"), Bank, Cash, QStringLiteral("5")),
         PostingService::NumberUsedText},
        {"the day was settled",
         [this] {
             other.exec(QStringLiteral(
                 "INSERT INTO customer_yjlist(monthname, ienddate) VALUES('1月', '2026-01-05')"));
         },
         receipt(QStringLiteral("SK20260105002"), QStringLiteral("10")), PostingService::SettledDateText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString afterB;
        meanwhile = [&] {
            c.meanwhile();
            afterB = books();
        };
        const PostingResult result = a.post(c.voucher);
        EXPECT_TRUE(result.refused());
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(afterB.isEmpty());
        EXPECT_EQ(books(), afterB);
    }
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("500.00"));
}

TEST_F(TwoWriters, BooksOpenedMeanwhileAreNotOpenedTwice) {
    settings.setValue(QStringLiteral("createion"), QStringLiteral("0"));
    settings.setValue(QStringLiteral("initcash"), QStringLiteral("1000.00"));
    meanwhileAt = PostingService::FirstPostingQuestion;
    meanwhile = [this] {
        byB(receipt(QStringLiteral("SK20260105001"), QStringLiteral("5")));
        // A date of its own shows whose opening date stays.
        SettingsStore(other).setValue(QStringLiteral("opendate"), QStringLiteral("2026-01-04"));
    };
    const PostingResult result = a.post(receipt(QStringLiteral("SK20260105002"), QStringLiteral("7")));
    ASSERT_TRUE(result.posted()) << result.message.toStdString();
    EXPECT_FALSE(result.booksOpened);
    EXPECT_EQ(settings.value(QStringLiteral("opendate")), QStringLiteral("2026-01-04"));
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1012.00"));
}

// B reverses the voucher and holds its write open while A, which saw it still open, reverses it too.
TEST_F(TwoWriters, AVoucherIsReversedOnce) {
    const PostingResult posted = b.post(receipt(QStringLiteral("SK20260105001"), QStringLiteral("50")));
    ASSERT_TRUE(posted.posted());
    const std::optional<StoredVoucher> shown = VoucherStore::loadPosted(db, posted.registerId);
    ASSERT_TRUE(shown);

    std::atomic<bool> holding = false;
    std::thread writerB([&] {
        Transaction tx(other);
        EXPECT_TRUE(PostingService(other, clerk, {}).reverse(posted.registerId, shown->voucher).posted());
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tx.commit();
    });
    while (!holding)
        std::this_thread::yield();
    const PostingResult again = a.reverse(posted.registerId, shown->voucher);
    writerB.join();

    EXPECT_TRUE(again.refused());
    EXPECT_EQ(again.message, PostingService::NotReversibleText);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lc WHERE hrfix=1")).toInt(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1000.00"));
}

// Books of an older layout may already hold one number twice: undoing one leaves the other as it was.
TEST_F(TwoWriters, ReversalMarksOnlyTheVoucherItUndoes) {
    db.exec(QStringLiteral("DROP INDEX IF EXISTS customer_lc_单据编号_unique"));
    const PostingResult first = a.post(receipt(QStringLiteral("SK20260105001"), QStringLiteral("50")));
    ASSERT_TRUE(first.posted());
    db.exec(
        QStringLiteral("INSERT INTO customer_lc(日期,单据编号,单据类型,说明,经手人,d_ghdw,d_data,pro,d_id,"
                       "d_wldwid) SELECT 日期,单据编号,单据类型,说明,经手人,d_ghdw,d_data,pro,d_id,d_wldwid "
                       "FROM customer_lc WHERE 编号=?"),
        {first.registerId});
    const qint64 twin = db.lastInsertId();

    const std::optional<StoredVoucher> shown = VoucherStore::loadPosted(db, first.registerId);
    ASSERT_TRUE(a.reverse(first.registerId, shown->voucher).posted());

    const std::optional<StoredVoucher> kept = VoucherStore::loadPosted(db, twin);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->reversed);
    EXPECT_TRUE(VoucherStore::mayReverse(db, *kept));
}

// A writer slipping its voucher in between the check and the insert (a trigger plays it here) meets the
// unique number index, and the user reads the usual message.
TEST_F(TwoWriters, TheUniqueNumberIndexIsTheLastGuard) {
    db.execScript(QStringLiteral(
        "CREATE TEMP TRIGGER slips_in BEFORE INSERT ON customer_lc WHEN NEW.单据编号='SK20260105001' "
        "BEGIN INSERT INTO customer_lc(日期, 单据编号, 单据类型) VALUES('2026-01-05', NEW.单据编号, "
        "'收款单'); END"));
    const QString before = books();
    const PostingResult result = a.post(receipt(QStringLiteral("SK20260105001"), QStringLiteral("10")));
    EXPECT_TRUE(result.refused());
    EXPECT_EQ(result.message, PostingService::NumberUsedText);
    EXPECT_EQ(books(), before);
}

/*
 * Drives PostingService::post, saveDraft and reverse on receipt vouchers. It checks the order of
 * the refusals, the questions asked, and every ledger row and setting that a successful receipt
 * writes. The fixture records each question in asked and takes answers from answers in order,
 * answering yes once the list is empty, so a test can decline and see that nothing was written.
 * inUse marks the books as already in use with the given balances, and postedBefore inserts an
 * earlier receipt header for the number and day-gap checks. books() is compared before and after
 * to show that a refused or failed posting wrote nothing.
 */
#include "VoucherFixture.h"
#include "vouchers/LineCodec.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

const QDate Today = test::VoucherToday;

class VoucherPosting : public test::VoucherBooks {
protected:
    QList<QStringList> asked;
    QList<bool> answers; // answered in order; yes once they run out
    // Takes answers from the front, so {true, false} answers the next two questions in that order.
    PostingService service{db, clerk, [this](const QStringList &lines) {
                               asked.append(lines);
                               return answers.isEmpty() ? true : answers.takeFirst();
                           }};

    // Builds a receipt of 60 in cash with the note 现付 and 40.00 through the bank, 100 in all.
    Voucher receipt() const {
        Voucher v;
        v.kind = VoucherKind::Id::Receipt;
        v.date = Today;
        v.number = QStringLiteral("SK20260105001");
        v.partnerId = partnerId;
        v.partnerName = QStringLiteral("甲公司");
        v.handler = QStringLiteral("002-张三");
        v.note = QStringLiteral("一月货款");
        v.lines = {
            {QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("60"), QStringLiteral("现付"), {}},
            {QStringLiteral("25"), QStringLiteral("银行存款"), QStringLiteral("40.00"), {}, {}}};
        return v;
    }
    // With createion set to 1, post does not ask the first-posting question; the guard test sets
    // it to 0 to bring that question back.
    void inUse(const QString &cash = QStringLiteral("1000.00"),
               const QString &bank = QStringLiteral("2000.00")) {
        settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("yecash"), cash);
        settings.setValue(QStringLiteral("bankmoney"), bank);
    }
    // Writes only a header row, which the duplicate-number and day-gap checks are enough to see.
    void postedBefore(const QString &number, const QDate &date) {
        db.exec(QStringLiteral(
                    "INSERT INTO customer_lc(日期, 单据编号, 单据类型, pro) VALUES(?, ?, '收款单', 'zs')"),
                {date.toString(Qt::ISODate), number});
    }
    std::vector<QVariantMap> rowsOf(const QString &table, const QString &order) {
        return db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order));
    }
};

} // namespace

TEST_F(VoucherPosting, GuardsRefuseInTheirFixedOrderAndWriteNothing) {
    inUse();
    // createion 0 keeps the first-posting question in play, and a settlement row ending today
    // makes today a settled date.
    settings.setValue(QStringLiteral("createion"), QStringLiteral("0"));
    postedBefore(QStringLiteral("SK20260105001"), Today);
    db.exec(QStringLiteral("INSERT INTO customer_yjlist(monthname, ienddate) VALUES('12月', '2026-01-05')"));

    // Every field is wrong at first; each step mends the field the previous step was refused for.
    Voucher v = receipt();
    v.date = QDate();
    v.number = QStringLiteral("  ");
    v.partnerId.clear();
    v.handler.clear();
    v.lines[0].subjectName.clear();
    // The amount "4O" has a letter O, so it is not a number, and the appended third line has a
    // zero amount.
    v.lines[1].amountText = QStringLiteral("4O");
    v.lines.append({QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("0.00"), {}, {}});
    // Row numbers in the messages count from 1, so lines[1] is 第2行 and lines[2] is 第3行; the
    // duplicate number is checked only after every field is valid, and the settled date is checked
    // last.
    const struct {
        std::function<void(Voucher &)> mend;
        QString message;
    } steps[] = {
        {[](Voucher &) {}, QStringLiteral("日期格式不正确")},
        {[](Voucher &x) { x.date = Today; }, QStringLiteral("单据编号不能为空")},
        {[](Voucher &x) { x.number = QStringLiteral("SK20260105001"); }, QStringLiteral("付款单位不能为空")},
        {[this](Voucher &x) { x.partnerId = partnerId; }, QStringLiteral("经手人不能为空")},
        {[](Voucher &x) { x.handler = QStringLiteral("002-张三"); }, QStringLiteral("至少需要一条金额记录")},
        {[](Voucher &x) { x.lines[0].subjectName = QStringLiteral("现金"); },
         QStringLiteral("第2行的金额不合法。")},
        {[](Voucher &x) { x.lines[1].amountText = QStringLiteral("40"); },
         QStringLiteral("第3行的金额不能为零。")},
        {[](Voucher &x) { x.lines[2].amountText = QStringLiteral("5"); }, QStringLiteral("单据编号已存在")},
        {[](Voucher &x) { x.number = QStringLiteral("SK20260105002"); },
         QStringLiteral("单据日期不能小于或等于最后一次结算的日期")},
    };
    const QString before = books();
    for (const auto &step : steps) {
        step.mend(v);
        const PostingResult result = service.post(v);
        EXPECT_TRUE(result.refused());
        EXPECT_EQ(result.message, step.message);
    }
    // Every guard runs before any question is asked.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(books(), before);

    // One day after the settled end date passes; the last voucher is 3 days back: the question comes first.
    db.exec(QStringLiteral("UPDATE customer_yjlist SET ienddate='2026-01-01'"));
    db.exec(QStringLiteral("UPDATE customer_lc SET 日期='2026-01-02'"));
    const QString beforeQuestions = books();
    // Answering no to the gap question makes the result declined rather than refused, and still
    // nothing is written.
    answers = {false};
    EXPECT_TRUE(service.post(v).declined);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0), PostingService::DayGapQuestion);
    EXPECT_EQ(asked.at(0).join(QString()), QStringLiteral("本单据日期与最后一笔日起相差3天以上！是否继续？"));
    EXPECT_EQ(books(), beforeQuestions);

    // Yes to the gap, no to putting the books into use.
    answers = {true, false};
    EXPECT_TRUE(service.post(v).declined);
    // The gap question is asked again before the first-posting question, so asked grows from 1 to
    // 3.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.at(2), (QStringList{QStringLiteral("单据过帐后，代表您已经正式使用。"),
                                        QStringLiteral("此后所有期初数据不允许修改，是否继续？")}));
    EXPECT_EQ(books(), beforeQuestions);

    // answers is now empty, so both questions get yes and the voucher posts.
    EXPECT_TRUE(service.post(v).posted());
}

TEST_F(VoucherPosting, DatesOutsideTheDateBoxAreBadDates) {
    inUse();
    const QString bad = PostingService::BadDateText;
    const struct {
        QDate date;
        QString posting; // empty: posted
        bool drafted;
    } cases[] = {
        {QDate(1899, 12, 31), bad, false},
        // Inside the box, but before the books' first possible settlement end.
        {QDate(1900, 1, 1), PostingService::SettledDateText, true},
        {QDate(9999, 12, 31), {}, true},
        {QDate(10000, 1, 1), bad, false},
        {QDate(1, 1, 1), bad, false},
        {QDate(-5, 3, 1), bad, false},
    };
    // Each case takes its own number, SK20260105001 to 006, so none is refused as a duplicate, and
    // the draft copy adds D to stay distinct from the posted one.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE("year " + std::to_string(c.date.year()));
        Voucher v = receipt();
        v.date = c.date;
        v.number = QStringLiteral("SK2026010500%1").arg(++n);
        const QString before = books();
        const PostingResult posted = service.post(v);
        EXPECT_EQ(posted.message, c.posting);
        EXPECT_EQ(posted.posted(), c.posting.isEmpty());
        // Only a refused posting must leave the books unchanged; a posted case adds rows, which
        // the next case's snapshot takes in.
        if (!posted.posted()) {
            EXPECT_EQ(books(), before);
        }
        v.number += QLatin1Char('D');
        // saveDraft refuses only dates outside the box, so 1900-01-01 is saved as a draft even
        // though posting refuses it as settled.
        const PostingResult draft = service.saveDraft(v, 0);
        EXPECT_EQ(draft.posted(), c.drafted);
        EXPECT_EQ(draft.message, c.drafted ? QString() : bad);
    }

    Voucher transfer;
    transfer.kind = VoucherKind::Id::Transfer;
    // One day past Voucher::lastDate() is a bad date for a transfer too, while lastDate itself
    // posts.
    transfer.date = Voucher::lastDate().addDays(1);
    transfer.number = QStringLiteral("TX20260105001");
    transfer.handler = QStringLiteral("002-张三");
    transfer.lines = {{QStringLiteral("24"),
                       QStringLiteral("现金"),
                       QStringLiteral("1"),
                       {},
                       QStringLiteral("银行存款"),
                       0,
                       QStringLiteral("25")}};
    EXPECT_EQ(service.post(transfer).message, bad);
    transfer.date = Voucher::lastDate();
    EXPECT_TRUE(service.post(transfer).posted());
}

// An empty amount cell on a line with a subject is no number: refused as such, not as a zero.
TEST_F(VoucherPosting, AnEmptyAmountCellIsNotANumber) {
    inUse();
    const struct {
        VoucherKind::Id kind;
        const char *amount;
        const char *message;
    } cases[] = {
        {VoucherKind::Id::Receipt, "", "第2行的金额不合法。"},
        {VoucherKind::Id::Receipt, "  ", "第2行的金额不合法。"},
        {VoucherKind::Id::Receipt, "0.00", "第2行的金额不能为零。"},
        {VoucherKind::Id::PartnerExpense, "", "第2行的金额输入错误。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        Voucher v = receipt();
        v.kind = c.kind;
        // Only the bank line's amount changes, so every refusal names row 2: empty or blank text
        // is invalid, 0.00 is zero, and PartnerExpense has its own words for an invalid amount.
        v.lines[1].amountText = QString::fromUtf8(c.amount);
        const QString before = books();
        EXPECT_EQ(service.post(v).message, QString::fromUtf8(c.message));
        EXPECT_EQ(books(), before);
        // A reversal checks the voucher shown with the same words before it looks at the books.
        EXPECT_EQ(service.reverse(0, v).message, QString::fromUtf8(c.message));
    }
}

TEST_F(VoucherPosting, DayGapIsAskedFromThreeDaysAfterTheVoucherEnteredLast) {
    inUse();
    const struct {
        QDate lastEntered;
        bool asks;
    } cases[] = {
        {Today.addDays(-2), false},
        {Today.addDays(-3), true},
        {Today.addDays(1), false}, // a voucher dated before the last one
    };
    int n = 0;
    for (const auto &c : cases) {
        postedBefore(QStringLiteral("OLD%1").arg(++n), Today.addDays(-30)); // dated far back, entered earlier
        // The gap is taken from the voucher inserted last, not the oldest one: the row dated 30
        // days back is always present, yet only a last entry 3 or more days before today raises
        // the question.
        postedBefore(QStringLiteral("OLD%1").arg(++n), c.lastEntered);
        asked.clear();
        // Rows from earlier cases stay, but the last inserted row still decides, and a case that
        // asks is declined and so not posted.
        answers = {false};
        Voucher v = receipt();
        v.number = QStringLiteral("SK2026010500%1").arg(n);
        const PostingResult result = service.post(v);
        EXPECT_EQ(asked.size(), c.asks ? 1 : 0) << c.lastEntered.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(result.posted(), !c.asks);
    }
}

TEST_F(VoucherPosting, CashAndBankReceiptWritesEveryLedger) {
    inUse();
    // The partner starts with a debit of 50000 and a credit of 20000, leaving a balance of 30000
    // before the receipt.
    db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx(idate, djno, zy, j, d, ye, wldwid) "
                           "VALUES('2025-12-01', 'FK1', 'x', 50000, 0, 50000, ?), "
                           "('2025-12-02', 'SK1', 'y', 0, 20000, 30000, ?)"),
            {partnerId, partnerId});
    const PostingResult result = service.post(receipt());
    ASSERT_TRUE(result.posted()) << result.message.toStdString();
    // inUse already set createion, so no first-posting question is asked and booksOpened stays
    // false.
    EXPECT_FALSE(result.booksOpened);
    EXPECT_TRUE(asked.isEmpty());

    const auto header = rowsOf(QStringLiteral("customer_lc"), QStringLiteral("编号"));
    ASSERT_EQ(header.size(), 1u);
    const QVariantMap &h = header.at(0);
    const QString summary = QStringLiteral("收到【甲公司】款60元");
    EXPECT_EQ(h.value(QStringLiteral("编号")).toLongLong(), result.registerId);
    EXPECT_EQ(result.number, QStringLiteral("SK20260105001"));
    // The typer columns come from the clerk, split into its number and name; hr and hrfix are 0
    // here.
    const QList<std::pair<const char *, QVariant>> headerColumns = {
        {"日期", QStringLiteral("2026-01-05")},
        {"单据编号", QStringLiteral("SK20260105001")},
        {"单据类型", QStringLiteral("收款单")},
        {"说明", summary},
        {"经手人", QStringLiteral("002-张三")},
        {"d_ghdw", QStringLiteral("甲公司")},
        {"d_sm", QStringLiteral("一月货款")},
        {"d_zy", QString()},
        {"d_data", QStringLiteral("现金↑60↑现付↓银行存款↑40.00↑↓")},
        {"pro", QStringLiteral("zs")},
        {"d_wldwid", partnerId},
        {"d_id", QStringLiteral("24|25|")},
        {"hr", 0},
        {"hrfix", 0},
        {"typer", QStringLiteral("001-管理员")},
        {"typer_xh", QStringLiteral("001")},
        {"typer_name", QStringLiteral("管理员")},
    };
    for (const auto &[column, value] : headerColumns)
        EXPECT_EQ(h.value(QString::fromUtf8(column)).toString(), value.toString()) << column;
    // d_data must decode back into the voucher's two lines.
    EXPECT_EQ(LineCodec::decodeLines(h.value(QStringLiteral("d_data")).toString()).size(), 2);

    const auto partner = db.rows(QStringLiteral("SELECT * FROM customer_lsz_wlfx WHERE djno=? ORDER BY 编号"),
                                 {QStringLiteral("SK20260105001")});
    ASSERT_EQ(partner.size(), 2u);
    const QString zy[] = {QStringLiteral("【现金】收到【甲公司】款60元:002-张三"),
                          QStringLiteral("【银行存款】收到【甲公司】款40.00元:002-张三")};
    // Credits of 6000 and 4000 bring the balance from 30000 down to 24000 and then to 20000.
    const qint64 d[] = {6000, 4000}, ye[] = {24000, 20000};
    for (int i = 0; i < 2; ++i) {
        const QVariantMap &r = partner.at(size_t(i));
        EXPECT_EQ(r.value(QStringLiteral("idate")).toString(), QStringLiteral("2026-01-05"));
        EXPECT_EQ(r.value(QStringLiteral("zy")).toString(), zy[i]);
        EXPECT_EQ(r.value(QStringLiteral("j")).toLongLong(), 0);
        EXPECT_EQ(r.value(QStringLiteral("d")).toLongLong(), d[i]);
        EXPECT_EQ(r.value(QStringLiteral("ye")).toLongLong(), ye[i]);
        EXPECT_EQ(r.value(QStringLiteral("wldwid")).toString(), partnerId);
        EXPECT_EQ(r.value(QStringLiteral("hr")).toInt(), 0);
    }
    // Only the voucher's first partner row carries showdate.
    EXPECT_EQ(partner.at(0).value(QStringLiteral("showdate")).toString(), QStringLiteral("2026-01-05"));
    EXPECT_TRUE(partner.at(1).value(QStringLiteral("showdate")).toString().isEmpty());
    // dsum 30000 is the earlier 20000 plus 6000 and 4000, and jsum keeps the earlier 50000.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT jsum || '/' || dsum FROM customer_wldw WHERE id=?"), {partnerId})
            .toString(),
        QStringLiteral("50000/30000"));

    const auto total = rowsOf(QStringLiteral("customer_lsz_total"), QStringLiteral("帐款编号"));
    ASSERT_EQ(total.size(), 2u);
    const QString account[] = {QStringLiteral("现金"), QStringLiteral("银行存款")};
    // 100000 of cash + 6000 = 106000, then + 4000 = 110000; realje holds the voucher total 10000
    // on each row.
    const qint64 running[] = {106000, 110000};
    for (int i = 0; i < 2; ++i) {
        const QVariantMap &r = total.at(size_t(i));
        EXPECT_EQ(r.value(QStringLiteral("录入时间")).toString(), QStringLiteral("2026-01-05"));
        EXPECT_EQ(r.value(QStringLiteral("客户名称")).toString(), QStringLiteral("甲公司"));
        EXPECT_EQ(r.value(QStringLiteral("收支种类")).toString(), account[i]);
        EXPECT_EQ(r.value(QStringLiteral("类别")).toString(), account[i]);
        EXPECT_EQ(r.value(QStringLiteral("金额")).toLongLong(), d[i]);
        EXPECT_EQ(r.value(QStringLiteral("余额")).toLongLong(), running[i]);
        EXPECT_EQ(r.value(QStringLiteral("realje")).toLongLong(), 10000);
        EXPECT_EQ(r.value(QStringLiteral("操作员")).toString(), QStringLiteral("002-张三"));
        EXPECT_EQ(r.value(QStringLiteral("备注")).toString(), QStringLiteral("一月货款"));
        EXPECT_EQ(r.value(QStringLiteral("单据编号")).toString(), QStringLiteral("SK20260105001"));
        EXPECT_EQ(r.value(QStringLiteral("yfys")).toString(), QStringLiteral("ys"));
        EXPECT_EQ(r.value(QStringLiteral("摘要")).toString(), summary);
        EXPECT_EQ(r.value(QStringLiteral("softcraft")).toString(), QStringLiteral("no"));
        EXPECT_EQ(r.value(QStringLiteral("kmid")).toString(), QStringLiteral("-"));
        EXPECT_EQ(r.value(QStringLiteral("typer")).toString(), QStringLiteral("001-管理员"));
    }

    // Each money ledger gets one row, and its key rises by that line: cash 1000.00 + 60 = 1060.00,
    // bank 2000.00 + 40.00 = 2040.00.
    const struct {
        QString table, account, key, keyValue;
        qint64 amount, balance;
    } accounts[] = {
        {QStringLiteral("customer_lsz_xj"), QStringLiteral("现金"), QStringLiteral("yecash"),
         QStringLiteral("1060.00"), 6000, 106000},
        {QStringLiteral("customer_lsz_bank"), QStringLiteral("银行存款"), QStringLiteral("bankmoney"),
         QStringLiteral("2040.00"), 4000, 204000},
    };
    for (const auto &a : accounts) {
        const auto rows = rowsOf(a.table, QStringLiteral("帐款编号"));
        ASSERT_EQ(rows.size(), 1u) << a.table.toStdString();
        const QVariantMap &r = rows.at(0);
        EXPECT_EQ(r.value(QStringLiteral("客户名称")).toString(), QStringLiteral("甲公司"));
        EXPECT_EQ(r.value(QStringLiteral("收支种类")).toString(), QStringLiteral("收款单"));
        EXPECT_EQ(r.value(QStringLiteral("类别")).toString(), a.account);
        EXPECT_EQ(r.value(QStringLiteral("金额")).toLongLong(), a.amount);
        EXPECT_EQ(r.value(QStringLiteral("realje")).toLongLong(), a.amount);
        EXPECT_EQ(r.value(QStringLiteral("余额")).toLongLong(), a.balance);
        EXPECT_EQ(r.value(QStringLiteral("摘要")).toString(), summary);
        EXPECT_EQ(r.value(QStringLiteral("yfys")).toString(), QStringLiteral("ys"));
        EXPECT_EQ(r.value(QStringLiteral("softcraft")).toString(), QStringLiteral("no"));
        EXPECT_EQ(r.value(QStringLiteral("操作员")).toString(), QStringLiteral("002-张三"));
        EXPECT_EQ(r.value(QStringLiteral("备注")).toString(), QStringLiteral("一月货款"));
        EXPECT_EQ(r.value(QStringLiteral("typer_xh")).toString(), QStringLiteral("001"));
        EXPECT_EQ(settings.value(a.key), a.keyValue);
    }
}

TEST_F(VoucherPosting, SubAccountLineMovesNoBalance) {
    inUse();
    Voucher v = receipt();
    // A given summaryText replaces the generated summary in the total ledger and is stored in both
    // 说明 and d_zy.
    v.summaryText = QStringLiteral("预收");
    // Subject 31 is neither 24 nor 25, so the line writes a partner row and a total row but no
    // cash or bank row.
    v.lines = {{QStringLiteral("31"), QStringLiteral("工行"), QStringLiteral("25.5"), {}, {}}};
    ASSERT_TRUE(service.post(v).posted());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_wlfx")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 摘要 FROM customer_lsz_total")).toString(),
              QStringLiteral("预收"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT 说明 || d_zy FROM customer_lc")).toString(),
              QStringLiteral("预收预收"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM customer_lsz_xj) + "
                                       "(SELECT count(*) FROM customer_lsz_bank)"))
                  .toInt(),
              0);
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("1000.00"));
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("2000.00"));
}

TEST_F(VoucherPosting, FirstPostingPutsTheBooksIntoUseOnce) {
    // createion is not set, so this posting asks the first-posting question and opens the books on
    // the voucher's date.
    settings.setValue(QStringLiteral("initcash"), QStringLiteral("300"));
    settings.setValue(QStringLiteral("yecash"), QStringLiteral("300.00"));
    const PostingResult first = service.post(receipt());
    ASSERT_TRUE(first.posted()) << first.message.toStdString();
    EXPECT_TRUE(first.booksOpened);
    EXPECT_EQ(asked, QList<QStringList>{PostingService::FirstPostingQuestion});
    EXPECT_EQ(settings.value(QStringLiteral("createion")), QStringLiteral("1"));
    EXPECT_EQ(settings.value(QStringLiteral("opendate")), QStringLiteral("2026-01-05"));
    // 300.00 plus the 60 cash line gives 360.00; the bank line does not touch yecash.
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("360.00"));

    asked.clear();
    Voucher second = receipt();
    second.number = QStringLiteral("SK20260105002");
    const PostingResult again = service.post(second);
    EXPECT_TRUE(again.posted());
    EXPECT_FALSE(again.booksOpened);
    EXPECT_TRUE(asked.isEmpty());
    // The second receipt adds another 60 (420.00) without asking anything, and each 100 receipt
    // lowers the partner balance by 10000, ending at -20000.
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("420.00"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT ye FROM customer_lsz_wlfx ORDER BY 编号 DESC LIMIT 1")).toLongLong(),
        -20000);
}

TEST_F(VoucherPosting, AFailingStatementLeavesTheBooksAsTheyWere) {
    // The books are not yet in use here, so the failing runs also cover the step that opens them.
    settings.setValue(QStringLiteral("initcash"), QStringLiteral("300"));
    const QString before = books();
    int failures = 0;
    for (int n = 1; n < 200; ++n) {
        db.failAfter(n);
        const PostingResult result = service.post(receipt());
        db.failAfter(0);
        if (result.posted())
            break;
        ++failures;
        // engineFailed tells a database failure apart from a guard's refusal.
        EXPECT_TRUE(result.engineFailed) << n;
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("injected failure"))) << n;
        ASSERT_EQ(books(), before) << "statement " << n;
    }
    // Guard reads, the use flags, the header, two rows per line, the partner totals, two account rows and
    // keys.
    EXPECT_GE(failures, 16);
    // After the one completed run the total ledger holds exactly two rows and bankmoney is 40.00,
    // so that run was applied once.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_lsz_total")).toInt(), 2);
    EXPECT_EQ(settings.value(QStringLiteral("bankmoney")), QStringLiteral("40.00"));
}

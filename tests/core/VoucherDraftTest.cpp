/*
 * Tests PostingService::saveDraft and VoucherStore::loadDraft. A draft is written only to
 * customer_cg, and saving again under the returned register id updates that same row. Loading
 * gives back every typed text, including those holding codec separators. The service's question
 * callback always answers yes, and the fixture supplies the books, clock, clerk and partner.
 */
#include "VoucherFixture.h"
#include "vouchers/VoucherStore.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Kind = VoucherKind::Id;

class VoucherDraft : public test::VoucherBooks {
protected:
    PostingService service{db, clerk, [](const QStringList &) { return true; }};

    // Only kind, date and number are set, and the number joins the kind's prefix to a fixed
    // suffix. Everything else is left empty to show what a blank draft stores.
    static Voucher bare(Kind kind) {
        Voucher v;
        v.kind = kind;
        v.date = test::VoucherToday;
        v.number = VoucherKind::of(kind).prefix + QStringLiteral("20260105001");
        return v;
    }
};

} // namespace

TEST_F(VoucherDraft, EmptyDraftIsKeptAndSavingAgainUpdatesTheSameRow) {
    const QString before = books();
    // Register id 0 asks for a new row, and the result carries the id to pass on later saves.
    const PostingResult first = service.saveDraft(bare(Kind::Receipt), 0);
    ASSERT_TRUE(first.posted()) << first.message.toStdString();
    // books() leaves out customer_cg, so equality shows that no ledger, balance or setting table
    // changed.
    EXPECT_EQ(books(), before) << "a draft touches no ledger";
    // The typer column joins the clerk's id and name, and the summary keeps its brackets even with
    // no partner or amount.
    EXPECT_EQ(cols(QStringLiteral("customer_cg"), QStringLiteral("单据类型,说明,pro,d_data,d_wldwid,typer")),
              QStringList{QStringLiteral("收款单|收到【】款元|cg|||001-管理员")});

    Voucher v = bare(Kind::Receipt);
    v.partnerId = partnerId;
    v.partnerName = QStringLiteral("甲公司");
    v.lines = {line(QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("12.5"))};
    v.lines[0].gridLine = 3;
    const PostingResult second = service.saveDraft(v, first.registerId);
    EXPECT_EQ(second.registerId, first.registerId);
    // d_data holds the lines in LineCodec form and d_id the line ids, each followed by "|".
    EXPECT_EQ(cols(QStringLiteral("customer_cg"), QStringLiteral("说明,d_ghdw,d_data,d_id")),
              QStringList{QStringLiteral("收到【甲公司】款12.5元|甲公司|现金↑12.5↑↓|24|")});

    // A draft deleted from the list meanwhile is saved again rather than lost.
    db.exec(QStringLiteral("DELETE FROM customer_cg"));
    // The old register id no longer matches a row, so the save inserts one instead of updating
    // nothing.
    const PostingResult third = service.saveDraft(v, first.registerId);
    ASSERT_TRUE(third.posted());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM customer_cg")).toInt(), 1);

    Voucher noNumber = v;
    noNumber.number = QStringLiteral(" ");
    // A number of only spaces is refused as empty.
    EXPECT_EQ(service.saveDraft(noNumber, 0).message, PostingService::EmptyNumberText);
    Voucher noDate = v;
    noDate.date = QDate();
    EXPECT_EQ(service.saveDraft(noDate, 0).message, PostingService::BadDateText);
}

TEST_F(VoucherDraft, EveryTextComesBackAsWritten) {
    Voucher v = bare(Kind::IncomeSlip);
    v.partnerId = partnerId;
    v.partnerName = QStringLiteral("甲公司");
    v.handler = QStringLiteral("002-张三");
    v.note = QStringLiteral("备注");
    v.settlementAccount = QStringLiteral("银行存款");
    v.settlementAmountText = QStringLiteral("80.5");
    // The subject name holds ';' and '}', and the remark holds both codec separators, so the round
    // trip tests escaping.
    v.lines = {line(QStringLiteral("40"), QStringLiteral("租金;收入}"), QStringLiteral("80.5"),
                    QStringLiteral("a↑b↓c")),
               line(QStringLiteral("41"), QStringLiteral("利息"), QStringLiteral("1"))};
    const PostingResult saved = service.saveDraft(v, 0);
    ASSERT_TRUE(saved.posted());

    const std::optional<StoredVoucher> stored = VoucherStore::loadDraft(db, saved.registerId);
    ASSERT_TRUE(stored);
    const Voucher &back = stored->voucher;
    EXPECT_EQ(back.kind, Kind::IncomeSlip);
    EXPECT_EQ(back.partnerId, partnerId);
    EXPECT_EQ(back.handler, v.handler);
    // The summary is built from the first subject and the sum of the line amounts, 80.5 + 1 =
    // 81.5.
    EXPECT_EQ(back.summaryText, QStringLiteral("【租金;收入}】等收入共81.5元"));
    EXPECT_EQ(back.settlementAccount, QStringLiteral("银行存款"));
    // The settlement amount comes back with two decimals, while line amounts come back as typed
    // ("1").
    EXPECT_EQ(back.settlementAmountText, QStringLiteral("80.50"));
    ASSERT_EQ(back.lines.size(), 2);
    EXPECT_EQ(back.lines[0].subjectName, QStringLiteral("租金;收入}"));
    EXPECT_EQ(back.lines[0].remark, QStringLiteral("a↑b↓c"));
    EXPECT_EQ(back.lines[1].subjectId, QStringLiteral("41"));
    EXPECT_EQ(back.lines[1].amountText, QStringLiteral("1"));

    // The transfer keeps the typed summary only; its lines carry four cells and no ids.
    Voucher t = bare(Kind::Transfer);
    // This line has names but no ids, as a transfer line is stored.
    VoucherLine l;
    l.subjectName = QStringLiteral("现金");
    l.pairedAccount = QStringLiteral("银行存款");
    l.amountText = QStringLiteral("9");
    l.remark = QStringLiteral("存");
    t.lines = {l};
    const PostingResult transfer = service.saveDraft(t, 0);
    const std::optional<StoredVoucher> tBack = VoucherStore::loadDraft(db, transfer.registerId);
    ASSERT_TRUE(tBack);
    // Nothing was typed into the summary, so the transfer stores none rather than building one.
    EXPECT_TRUE(tBack->voucher.summaryText.isEmpty());
    ASSERT_EQ(tBack->voucher.lines.size(), 1);
    EXPECT_EQ(tBack->voucher.lines[0].pairedAccount, QStringLiteral("银行存款"));
    EXPECT_EQ(tBack->voucher.lines[0].remark, QStringLiteral("存"));
}

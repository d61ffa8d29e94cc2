/*
 * Tests VoucherChecks::checkLines and checkEntries, which return an empty string when a voucher
 * passes and otherwise the single message the user sees. Single-subject lines and paired lines,
 * which move money from one account to another, are built by small helpers. Each voucher gets a
 * fixed header, so only its lines, kind and purpose vary. The Posting and Reversal purposes differ
 * in what they demand and in the order checks run.
 */
#include "vouchers/VoucherChecks.h"
#include "vouchers/PostingService.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

using Kind = VoucherKind::Id;
using Purpose = VoucherChecks::Purpose;

// Every subject line gets subject id 24. The expected messages number a line by gridLine when it
// is set, and by its place in the list when gridLine is left 0.
VoucherLine subject(const char *name, const char *amount, int gridLine = 0) {
    VoucherLine l;
    l.subjectId = QStringLiteral("24");
    l.subjectName = QString::fromUtf8(name);
    l.amountText = QString::fromUtf8(amount);
    l.gridLine = gridLine;
    return l;
}

// Each name is derived from its id, so two lines name the same account exactly when their ids
// match.
VoucherLine pair(const char *fromId, const char *toId, const char *amount, int gridLine = 0) {
    VoucherLine l;
    l.subjectId = QString::fromLatin1(fromId);
    l.subjectName = QStringLiteral("帐户") + l.subjectId;
    l.pairedAccountId = QString::fromLatin1(toId);
    l.pairedAccount = QStringLiteral("帐户") + l.pairedAccountId;
    l.amountText = QString::fromUtf8(amount);
    l.gridLine = gridLine;
    return l;
}

// Fixed date, number, partner and handler keep header checks from firing, so only line checks
// decide.
Voucher voucher(Kind kind, const QList<VoucherLine> &lines) {
    Voucher v;
    v.kind = kind;
    v.date = QDate(2026, 1, 5);
    v.number = QStringLiteral("SK20260105001");
    v.partnerId = QStringLiteral("7");
    v.partnerName = QStringLiteral("甲公司");
    v.handler = QStringLiteral("002-张三");
    v.lines = lines;
    return v;
}

} // namespace

TEST(VoucherChecks, LinesAreCheckedInOrderAndAsThePurposeSays) {
    const struct {
        const char *what;
        Kind kind;
        Purpose purpose;
        QList<VoucherLine> lines;
        QString message;
    } cases[] = {
        {"posting needs line 1's subject",
         Kind::Receipt,
         Purpose::Posting,
         {subject("", "5"), subject("现金", "5", 2)},
         PostingService::NoLinesText},
        {"the first line handed over is not line 1",
         Kind::Receipt,
         Purpose::Posting,
         {subject("现金", "5", 2)},
         PostingService::NoLinesText},
        {"reversal needs line 1's amount",
         Kind::Receipt,
         Purpose::Reversal,
         {subject("现金", "")},
         PostingService::NoLinesText},
        {"reversal passes line 1 with an amount and no subject",
         Kind::Receipt,
         Purpose::Reversal,
         {subject("", "5")},
         QString()},
        {"posting reads an empty amount as no number",
         Kind::Receipt,
         Purpose::Posting,
         {subject("现金", "")},
         QStringLiteral("第1行的金额不合法。")},
        {"the partner expense slip words it its own way",
         Kind::PartnerExpense,
         Purpose::Posting,
         {subject("房租", "5"), subject("水电费", "x")},
         QStringLiteral("第2行的金额输入错误。")},
        {"the first failing line stops",
         Kind::CashExpense,
         Purpose::Posting,
         {subject("房租", "5"), subject("水电费", "0.00", 4), subject("办公费", "x", 5)},
         QStringLiteral("第4行的金额不能为零。")},
        {"paired lines: any line counts",
         Kind::Transfer,
         Purpose::Posting,
         {pair("24", "25", "5", 3)},
         QString()},
        {"paired lines: none present", Kind::Transfer, Purpose::Posting, {}, PostingService::NoLinesText},
        {"paired lines: one money account on both sides",
         Kind::Transfer,
         Purpose::Posting,
         {pair("24", "25", "5"), pair("25", "25", "5", 2)},
         PostingService::SameAccountsText},
        {"paired lines: accounts are told apart by id, not name",
         Kind::Transfer,
         Purpose::Posting,
         {pair("70", "25", "5")},
         QString()},
        {"paired lines: a missing amount before a later pair",
         Kind::Transfer,
         Purpose::Posting,
         {pair("24", "25", ""), pair("24", "24", "5", 2)},
         QStringLiteral("第1行的金额不能为空")},
        {"paired lines: amounts after the pairs",
         Kind::Transfer,
         Purpose::Posting,
         {pair("24", "25", "0"), pair("24", "24", "5", 2)},
         PostingService::SameAccountsText},
        {"paired lines: a reversal checks like the other kinds",
         Kind::Transfer,
         Purpose::Reversal,
         {pair("24", "24", "5")},
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE labels any failure with the case's description.
        EXPECT_EQ(VoucherChecks::checkLines(voucher(c.kind, c.lines), c.purpose), c.message);
    }
}

TEST(VoucherChecks, HalfPairsAreRefusedBeforeTheHandlerOnlyWhenPosting) {
    VoucherLine half = pair("24", "", "5", 2);
    half.pairedAccount.clear();
    Voucher v = voucher(Kind::Transfer, {half});
    v.handler.clear();
    EXPECT_EQ(VoucherChecks::checkEntries(v, Purpose::Posting), PostingService::halfLineText(2));
    // Reversal skips the half-pair check, so the missing handler is the first thing it reports.
    EXPECT_EQ(VoucherChecks::checkEntries(v, Purpose::Reversal), PostingService::EmptyHandlerText);

    Voucher receipt = voucher(Kind::Receipt, {subject("现金", "x")});
    // A name of one space counts as blank for posting.
    receipt.partnerName = QStringLiteral(" ");
    EXPECT_EQ(VoucherChecks::checkEntries(receipt, Purpose::Posting), QStringLiteral("付款单位不能为空"));
    receipt.partnerName = QStringLiteral("甲公司");
    EXPECT_EQ(VoucherChecks::checkEntries(receipt, Purpose::Reversal), QStringLiteral("第1行的金额不合法。"));
}

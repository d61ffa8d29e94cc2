/*
 * Tests the VoucherKind table. For each kind, lookup by id, by number prefix and by stored type
 * value must yield the same entry, with the expected window class, flags, captions and right name.
 * Unknown prefixes and types must yield null.
 */
#include "vouchers/VoucherKind.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// One expected kind: partner and settlement are compared with hasPartner() and hasSettlement(),
// reversal with hasRedReversal.
struct KindRow {
    VoucherKind::Id id;
    const char *windowClass;
    const char *prefix;
    const char *typeValue;
    bool partner;
    bool settlement;
    bool reversal;
    const char *right;
};

// Only Transfer lacks a red reversal, and only CashExpense and Transfer have no partner.
const KindRow Rows[] = {
    {VoucherKind::Id::Receipt, "Tfmskd", "SK", "收款单", true, false, true, "收款单qx"},
    {VoucherKind::Id::Payment, "Tfmfkd", "FK", "付款单", true, false, true, "付款单qx"},
    {VoucherKind::Id::IncomeSlip, "Tfmqtsr", "QT", "收入单", true, true, true, "收入单qx"},
    {VoucherKind::Id::CashExpense, "Tfmxjfyd", "XF", "现金支出", false, false, true, "现金支出qx"},
    {VoucherKind::Id::PartnerExpense, "Tfmybfy", "YF", "往来支出", true, true, true, "往来支出qx"},
    {VoucherKind::Id::Transfer, "Tfmtxzz", "TX", "提现转帐", false, false, false, "提现转帐qx"},
};

} // namespace

TEST(VoucherKind, EveryKindIsFoundByIdPrefixAndTypeValue) {
    for (const KindRow &row : Rows) {
        SCOPED_TRACE(row.prefix);
        const VoucherKind &kind = VoucherKind::of(row.id);
        EXPECT_EQ(kind.id, row.id);
        EXPECT_EQ(kind.windowClass, QString::fromUtf8(row.windowClass));
        EXPECT_EQ(kind.typeValue, QString::fromUtf8(row.typeValue));
        EXPECT_EQ(kind.hasPartner(), row.partner);
        EXPECT_EQ(kind.hasSettlement(), row.settlement);
        EXPECT_EQ(kind.hasRedReversal, row.reversal);
        EXPECT_EQ(kind.right, QString::fromUtf8(row.right));
        // Lookups are compared by address, so each must return the table's own entry, not a copy.
        EXPECT_EQ(VoucherKind::byPrefix(QString::fromUtf8(row.prefix)), &kind);
        EXPECT_EQ(VoucherKind::byTypeValue(QString::fromUtf8(row.typeValue)), &kind);
    }
}

TEST(VoucherKind, CaptionsDifferFromStoredTypeWhereTheTableSaysSo) {
    // The window caption, not the stored type, names the kind in the reversal text.
    EXPECT_EQ(VoucherKind::of(VoucherKind::Id::CashExpense).caption, QStringLiteral("现金支出单"));
    EXPECT_EQ(VoucherKind::of(VoucherKind::Id::PartnerExpense).caption, QStringLiteral("往来支出单"));
    EXPECT_EQ(VoucherKind::of(VoucherKind::Id::PartnerExpense).counterpartyCaption,
              QStringLiteral("收费单位："));
    EXPECT_EQ(VoucherKind::of(VoucherKind::Id::IncomeSlip).settlementAmountCaption,
              QStringLiteral("收款金额："));
    EXPECT_EQ(VoucherKind::of(VoucherKind::Id::Transfer).pairedLinesCaption, QStringLiteral("收款帐户"));
}

TEST(VoucherKind, UnknownPrefixOrTypeIsNotFound) {
    // Prefixes match case-sensitively, and an empty prefix matches nothing.
    EXPECT_EQ(VoucherKind::byPrefix(QStringLiteral("sk")), nullptr);
    EXPECT_EQ(VoucherKind::byPrefix(QString()), nullptr);
    // A caption is not accepted where a stored type value is expected.
    EXPECT_EQ(VoucherKind::byTypeValue(QStringLiteral("现金支出单")), nullptr);
}

#include "VoucherKind.h"

namespace ledgora {

namespace {

std::array<VoucherKind, 6> makeKinds() {
    using Id = VoucherKind::Id;
    const QString none;
    return {{
        {Id::Receipt, QStringLiteral("Tfmskd"), QStringLiteral("收款单"), QStringLiteral("SK"),
         QStringLiteral("收款单"), QStringLiteral("付款单位："), QStringLiteral("收款帐户名称"), none, none,
         none, true},
        {Id::Payment, QStringLiteral("Tfmfkd"), QStringLiteral("付款单"), QStringLiteral("FK"),
         QStringLiteral("付款单"), QStringLiteral("收款单位："), QStringLiteral("付款帐户名称"), none, none,
         none, true},
        {Id::IncomeSlip, QStringLiteral("Tfmqtsr"), QStringLiteral("收入单"), QStringLiteral("QT"),
         QStringLiteral("收入单"), QStringLiteral("付款单位："), QStringLiteral("收入科目名称"), none,
         QStringLiteral("收款帐户："), QStringLiteral("收款金额："), true},
        {Id::CashExpense, QStringLiteral("Tfmxjfyd"), QStringLiteral("现金支出单"), QStringLiteral("XF"),
         QStringLiteral("现金支出"), none, QStringLiteral("费用科目名称"), none, none, none, true},
        {Id::PartnerExpense, QStringLiteral("Tfmybfy"), QStringLiteral("往来支出单"), QStringLiteral("YF"),
         QStringLiteral("往来支出"), QStringLiteral("收费单位："), QStringLiteral("费用科目名称"), none,
         QStringLiteral("付款帐户："), QStringLiteral("实付金额："), true},
        {Id::Transfer, QStringLiteral("Tfmtxzz"), QStringLiteral("提现转帐"), QStringLiteral("TX"),
         QStringLiteral("提现转帐"), none, QStringLiteral("付款帐户"), QStringLiteral("收款帐户"), none, none,
         false},
    }};
}

} // namespace

const std::array<VoucherKind, 6> &VoucherKind::all() {
    static const std::array<VoucherKind, 6> kinds = makeKinds();
    return kinds;
}

const VoucherKind &VoucherKind::of(Id id) {
    for (const VoucherKind &kind : all()) {
        if (kind.id == id)
            return kind;
    }
    return all().front(); // unreachable: every Id has a row
}

const VoucherKind *VoucherKind::byPrefix(const QString &prefix) {
    for (const VoucherKind &kind : all()) {
        if (kind.prefix == prefix)
            return &kind;
    }
    return nullptr;
}

const VoucherKind *VoucherKind::byTypeValue(const QString &typeValue) {
    for (const VoucherKind &kind : all()) {
        if (kind.typeValue == typeValue)
            return &kind;
    }
    return nullptr;
}

} // namespace ledgora

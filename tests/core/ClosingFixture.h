#pragma once

#include "ReportFixture.h"

namespace ledgora::test {

// Books opened on 2025-12-01 with vouchers in December and January: cash receipts and payments with
// two partners, income and expense slips, one reversed slip.
class ClosingBooks : public ReportBooks {
protected:
    static inline const QDate December{2025, 12, 1};
    static inline const QDate DecemberEnd{2025, 12, 31};
    static inline const QDate JanuaryEnd{2026, 1, 31};
    QString otherPartner;

    void SetUp() override {
        ReportBooks::SetUp();
        settings.setValue(QStringLiteral("opendate"), December.toString(Qt::ISODate));
        otherPartner = addPartner(QStringLiteral("乙公司"));
        money(Kind::Receipt, QDate(2025, 12, 3), QStringLiteral("100"));
        slip(Kind::IncomeSlip, QDate(2025, 12, 5), QStringLiteral("40"), QStringLiteral("销售收入"),
             QStringLiteral("50"));
        slip(Kind::CashExpense, QDate(2025, 12, 6), QStringLiteral("55"), QStringLiteral("办公费"),
             QStringLiteral("20"));
        reverse(slip(Kind::IncomeSlip, QDate(2025, 12, 8), QStringLiteral("41"), QStringLiteral("服务收入"),
                     QStringLiteral("80")));
        money(Kind::Payment, QDate(2025, 12, 10), QStringLiteral("40"), QStringLiteral("24"), otherPartner);
        slip(Kind::IncomeSlip, QDate(2026, 1, 3), QStringLiteral("41"), QStringLiteral("服务收入"),
             QStringLiteral("30"));
        slip(Kind::CashExpense, QDate(2026, 1, 4), QStringLiteral("55"), QStringLiteral("办公费"),
             QStringLiteral("15"));
    }

    // An income slip settled in cash, or a cash expense slip, of one category.
    PostingResult slip(Kind kind, const QDate &date, const QString &category, const QString &name,
                       const QString &amount) {
        Voucher v = voucher(kind, date, {line(category, name, amount)});
        if (kind == Kind::IncomeSlip) {
            v.settlementAccount = QStringLiteral("现金");
            v.settlementAccountId = accountId(v.settlementAccount);
            v.settlementAmountText = amount;
        }
        return post(v);
    }
};

} // namespace ledgora::test

#pragma once

#include "VoucherFixture.h"
#include "vouchers/VoucherStore.h"

namespace ledgora::test {

// Books in use (cash 1000.00, bank 2000.00) with the fixture's partner "甲公司" as a partner row, and
// helpers that post and reverse real vouchers.
class ReportBooks : public VoucherBooks {
protected:
    using Kind = VoucherKind::Id;

    PostingService service{db, clerk, [](const QStringList &) { return true; }};
    int sequence = 0;

    void SetUp() override {
        VoucherBooks::SetUp();
        inUse(QStringLiteral("1000.00"), QStringLiteral("2000.00"));
        db.exec(QStringLiteral("UPDATE customer_wldw SET pro='det' WHERE id=?"), {partnerId});
    }

    QString addPartner(const QString &name, const QString &pro = QStringLiteral("det")) {
        db.exec(
            QStringLiteral("INSERT INTO customer_wldw(parentid, pro, 单位名称, 简称) VALUES('22', ?, ?, ?)"),
            {pro, name, name});
        return QString::number(db.lastInsertId());
    }

    // A voucher numbered <prefix><date><sequence>; kinds with a partner take `partner` (the fixture's
    // partner when empty).
    Voucher voucher(Kind kind, const QDate &date, const QList<VoucherLine> &lines,
                    QString partner = QString(), const QString &handler = QStringLiteral("002-张三")) {
        Voucher v;
        v.kind = kind;
        v.date = date;
        v.number = VoucherKind::of(kind).prefix + date.toString(QStringLiteral("yyyyMMdd")) +
                   QStringLiteral("%1").arg(++sequence, 3, 10, QLatin1Char('0'));
        if (v.kindInfo().hasPartner()) {
            if (partner.isEmpty())
                partner = partnerId;
            v.partnerId = partner;
            v.partnerName =
                db.scalar(QStringLiteral("SELECT 单位名称 FROM customer_wldw WHERE id=?"), {partner})
                    .toString();
        }
        v.handler = handler;
        v.lines = lines;
        return v;
    }
    PostingResult post(const Voucher &v) {
        const PostingResult result = service.post(v);
        EXPECT_TRUE(result.posted()) << result.message.toStdString();
        return result;
    }
    // Cash (account "24") or bank ("25") receipt or payment of `amount` yuan.
    PostingResult money(Kind kind, const QDate &date, const QString &amount,
                        const QString &account = QStringLiteral("24"), const QString &partner = QString(),
                        const QString &handler = QStringLiteral("002-张三")) {
        const QString name =
            account == QLatin1String("24") ? QStringLiteral("现金") : QStringLiteral("银行存款");
        return post(voucher(kind, date, {line(account, name, amount)}, partner, handler));
    }
    PostingResult reverse(const PostingResult &posted) { return reverseOn(db, posted); }
    // Reverses through another connection to the books (a window's books, which announce the change).
    PostingResult reverseOn(Database &books, const PostingResult &posted) {
        const std::optional<StoredVoucher> stored = VoucherStore::loadPosted(books, posted.registerId);
        EXPECT_TRUE(stored.has_value());
        if (!stored)
            return {};
        const PostingResult result = PostingService(books, clerk, [](const QStringList &) {
                                         return true;
                                     }).reverse(posted.registerId, stored->voucher);
        EXPECT_TRUE(result.posted()) << result.message.toStdString();
        return result;
    }
};

} // namespace ledgora::test

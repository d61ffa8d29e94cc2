/*
 * A shared gtest fixture for voucher tests gives each test fresh books in its own home. It adds
 * settings over those books, a clock fixed on VoucherToday, a clerk, and one inserted partner
 * whose row id is kept. Its helpers render table rows as text so a test can compare whole tables
 * before and after a posting. They also build lines and set opening cash and bank balances.
 */
#pragma once

#include "db/Database.h"
#include "db/SettingsStore.h"
#include "platform/AppClock.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "vouchers/PostingService.h"

#include <gtest/gtest.h>

namespace ledgora::test {

// inline, so every test file sees one shared date object.
inline const QDate VoucherToday{2026, 1, 5};

// Fresh books with the clock fixed on VoucherToday, a logged-in user and one partner "甲公司".
class VoucherBooks : public ::testing::Test {
protected:
    // Member order matters: home is built before db, which opens its books there, and settings is
    // built after db.
    TestHome home;
    Database db{test::booksEngine(home)};
    SettingsStore settings{db};
    // Set in SetUp from the partner row's insert id.
    QString partnerId;
    // The logged-in user who enters the vouchers.
    const UserRecord clerk{QStringLiteral("001"), QStringLiteral("管理员")};

    void SetUp() override {
        // TearDown resets the clock so the fixed time does not leak into other tests.
        AppClock::fix(QDateTime(VoucherToday, QTime(9, 0)));
        db.exec(
            QStringLiteral("INSERT INTO customer_wldw(parentid, pro, 单位名称, 简称) VALUES(?, ?, ?, ?)"),
            {QStringLiteral("22"), QStringLiteral("det"), QStringLiteral("甲公司"), QStringLiteral("甲")});
        // Read right after the insert, before any other statement can change the last insert id.
        partnerId = QString::number(db.lastInsertId());
    }
    void TearDown() override { AppClock::reset(); }

    // The named columns of a table's rows in insertion order, each row as "v1|v2|…" (NULL shows as "∅").
    QStringList cols(const QString &table, const QString &columns, const QString &where = QString(),
                     const QVariantList &params = {}) {
        QStringList out;
        // Columns, table and where are pasted into the SQL text. So where must be a whole clause
        // such as "WHERE a=?", and its values go in params. Ordering by rowid gives insertion
        // order.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY rowid").arg(columns, table, where);
        for (const QVariantMap &row : db.rows(sql, params)) {
            QStringList cells;
            // Names are split on commas and trimmed, so "a, b" finds both columns.
            for (const QString &column : columns.split(QLatin1Char(','))) {
                const QVariant value = row.value(column.trimmed());
                cells.append(value.isNull() ? QStringLiteral("∅") : value.toString());
            }
            out.append(cells.join(QLatin1Char('|')));
        }
        return out;
    }
    void inUse(const QString &cash, const QString &bank) {
        // The concurrency tests set "createion" back to "0" when they need books not yet opened.
        settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("yecash"), cash);
        settings.setValue(QStringLiteral("bankmoney"), bank);
    }
    // The id the account lists give an account named so: cash 24, bank 25; the others' ids do not matter.
    static QString accountId(const QString &name) {
        // Any name other than the two accounts gets an empty id.
        if (name == QStringLiteral("现金"))
            return QStringLiteral("24");
        return name == QStringLiteral("银行存款") ? QStringLiteral("25") : QString();
    }
    static VoucherLine line(const QString &id, const QString &name, const QString &amount,
                            const QString &remark = QString()) {
        VoucherLine l;
        l.subjectId = id;
        l.subjectName = name;
        l.amountText = amount;
        l.remark = remark;
        return l;
    }

    // Everything a posting may touch, as text.
    QString books() {
        // customer_cg is not listed, so saving a draft leaves this text unchanged. Within a row,
        // the QVariantMap orders cells by column name. Unlike cols, NULL and an empty string both
        // print as nothing here.
        QString out;
        const QStringList tables = {QStringLiteral("customer_lc"),
                                    QStringLiteral("customer_lsz_wlfx"),
                                    QStringLiteral("customer_lsz_total"),
                                    QStringLiteral("customer_lsz_xj"),
                                    QStringLiteral("customer_lsz_bank"),
                                    QStringLiteral("customer_wldw"),
                                    QStringLiteral("setting")};
        for (const QString &table : tables) {
            for (const QVariantMap &row :
                 db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
                for (auto it = row.begin(); it != row.end(); ++it)
                    out += it.key() + QLatin1Char('=') + it.value().toString() + QLatin1Char(';');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }
};

} // namespace ledgora::test

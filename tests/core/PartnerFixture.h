/*
 * Gives each test fresh books in a temporary home, with PartnerBook and PartnerGroups both working
 * on the same Database. SetUp pins the application clock so dated profile columns are predictable,
 * and TearDown lets it go again. Helpers add groups and partners through the same calls the
 * program uses, insert ledger rows straight into customer_lsz_wlfx, and read single values back.
 * The helpers report failures with EXPECT rather than ASSERT, because gtest's ASSERT cannot be
 * used in a function that returns a value.
 */
#pragma once

#include "basedata/partners/PartnerBook.h"
#include "basedata/partners/PartnerGroups.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "db/Database.h"
#include "platform/AppClock.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace ledgora::test {

// Fresh books with helpers that build groups, partners and ledger rows the way the program does.
class PartnerBooks : public ::testing::Test {
protected:
    // Members are built in declaration order: the home first, the database from it, then book and
    // groups on that database.
    TestHome home;
    Database db{test::booksEngine(home)};
    PartnerBook book{db};
    PartnerGroups groups{db};

    // Every profile date column written during a test takes this day.
    void SetUp() override { AppClock::fix(QDateTime(QDate(2026, 3, 7), QTime(9, 30))); }
    void TearDown() override { AppClock::reset(); }

    qint64 group(qint64 parentTag, const QString &name) {
        const PartnerOutcome made = groups.add(parentTag, name);
        EXPECT_TRUE(made.ok()) << made.message.toStdString();
        return made.id;
    }
    // Contact, sex, phone and address are fixed here, which is why tests can expect these values
    // in every profile.
    static PartnerFields fields(const QString &name, const QString &number) {
        PartnerFields f;
        f.name = name;
        f.number = number;
        f.contact = QStringLiteral("王立");
        f.sex = QStringLiteral("女");
        f.phone = QStringLiteral("021-5555");
        f.address = QStringLiteral("上海市");
        return f;
    }
    qint64 partner(qint64 groupTag, const QString &name, const QString &number) {
        const PartnerOutcome made = book.add(groupTag, fields(name, number));
        EXPECT_TRUE(made.ok()) << made.message.toStdString();
        return made.id;
    }
    // j takes the debit and d the credit, in the same units that contents reports as balance;
    // wldwid holds the partner id as text.
    void post(qint64 partnerId, qint64 debit, qint64 credit) {
        db.exec(
            QStringLiteral("INSERT INTO customer_lsz_wlfx (idate, djno, j, d, wldwid) VALUES ('2026-03-07', "
                           "'SK20260307001', ?, ?, ?)"),
            {debit, credit, QString::number(partnerId)});
    }
    // The table and where clause are spliced into the SQL text, and only the values in params are
    // bound.
    int count(const QString &table, const QString &where, const QVariantList &params = {}) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params)
            .toInt();
    }
    // The column name is spliced into the query; the row is found by selfid, which holds the id as
    // text.
    QString profile(qint64 partnerId, const char *column) {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM Temployee WHERE selfid=?").arg(QString::fromUtf8(column)),
                    {QString::number(partnerId)})
            .toString();
    }
};

} // namespace ledgora::test

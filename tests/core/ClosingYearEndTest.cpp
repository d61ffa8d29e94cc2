/*
 * Drives the year-end through YearEnd on the ClosingBooks fixture. It covers validation and the
 * suggested name, and the archiving of every table in YearEnd::Tables under a backup_<code>_
 * prefix with only open partner rows kept. It also checks that the settled year stays closed to
 * posting from this connection and from a second one, that a taken year code is drawn again, and
 * that any failed statement rolls back. The last test uses OpenBooks to run the whole YearEnd::run
 * with its step callback and compaction.
 */
#include "ClosingFixture.h"
#include "books/BookState.h"
#include "closing/MonthEnd.h"
#include "closing/MonthEndUndo.h"
#include "closing/YearEnd.h"
#include "platform/RandomCode.h"
#include "support/BooksDump.h"
#include "support/OpenBooks.h"
#include "vouchers/VoucherStore.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class ClosingYearEnd : public test::ClosingBooks {
protected:
    // Hides the out-parameter, so tests that do not need the year code can omit it.
    Outcome settle(const QDate &end, const QString &name, QString *code = nullptr) {
        QString made;
        const Outcome outcome = YearEnd::settle(db, {end, name}, AppClock::today(), made);
        if (code)
            *code = made;
        return outcome;
    }
    // Quotes the name because archived tables carry the code prefix and some tables are named by
    // the test.
    int count(const QString &table) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteIdentifier(table)))
            .toInt();
    }
};

TEST_F(ClosingYearEnd, ChecksAndTheOfferedName) {
    // The suggestion comes from today's year, 2026, not from the books' dates.
    EXPECT_EQ(YearEnd::suggestedName(db, AppClock::today()), QStringLiteral("2026年"));
    const QDate start = BookState(db).periodStart(AppClock::today());
    const struct {
        QDate end;
        QString name;
        QString refusal;
    } cases[] = {
        {start.addDays(-1), QString(), YearEnd::EndBeforeStartText},
        {start, QString(), YearEnd::EmptyNameText},
        {start, QStringLiteral("2025年"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(YearEnd::check(db, {c.end, c.name}, AppClock::today()), c.refusal);
    // A year may end on the period's start day itself.
    ASSERT_TRUE(settle(start, QStringLiteral("2025年")).ok());
    EXPECT_EQ(YearEnd::check(db, {DecemberEnd, QStringLiteral("2025年")}, AppClock::today()),
              YearEnd::NameTakenText);
}

TEST_F(ClosingYearEnd, ArchivesEverythingAndKeepsOnlyOpenPartnersRows) {
    // The fixture's partner is paid back what he paid, so his ledger balances; 乙公司 still owes 40.
    money(Kind::Payment, QDate(2026, 1, 4), QStringLiteral("100"));
    ASSERT_TRUE(MonthEnd(db).run({DecemberEnd, QStringLiteral("十二月")}, AppClock::today()).ok());
    // A stale archive table and a restore table; the year-end must drop both (see below).
    db.exec(QStringLiteral("CREATE TABLE backup_7777777777_customer_lc(x TEXT)"));
    db.exec(QStringLiteral("CREATE TABLE restore_customer_lc(x TEXT)"));
    const int registerRows = count(QStringLiteral("customer_lc"));
    const int partnerRows = count(QStringLiteral("customer_lsz_wlfx"));
    const QString balance = settings.value(QStringLiteral("yecash"));

    QString code;
    ASSERT_TRUE(settle(JanuaryEnd, QStringLiteral("2025年"), &code).ok());
    // The code is ten characters and never contains the digit 9.
    ASSERT_EQ(code.size(), 10);
    EXPECT_FALSE(code.contains(u'9'));
    for (const QString &table : YearEnd::Tables) {
        EXPECT_TRUE(db.tableExists(QStringLiteral("backup_") + code + u'_' + table)) << table.toStdString();
        // The partner ledger is the one table not emptied, because open partners' rows stay
        // behind.
        if (table != QLatin1String("customer_lsz_wlfx")) {
            EXPECT_EQ(count(table), 0) << table.toStdString();
        }
    }
    EXPECT_EQ(count(QStringLiteral("backup_") + code + QStringLiteral("_customer_lc")), registerRows);
    EXPECT_EQ(count(QStringLiteral("backup_") + code + QStringLiteral("_customer_lsz_wlfx")), partnerRows);
    // Only the second partner's row remains, with 4000 (40.00) still open.
    EXPECT_EQ(cols(QStringLiteral("customer_lsz_wlfx"), QStringLiteral("wldwid,j")),
              QStringList{otherPartner + QStringLiteral("|4000")});
    EXPECT_FALSE(db.tableExists(QStringLiteral("backup_7777777777_customer_lc")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("restore_customer_lc")));

    // The year's range comes from today (2026), not from its name; the balances carry on.
    EXPECT_EQ(cols(QStringLiteral("customer_backupyearlist"),
                   QStringLiteral("yearname,yearstart,yearend,tableahead")),
              QStringList{QStringLiteral("2025年|2026-01-01|2026-12-31|") + code});
    // The month counter restarts at 0 while the period start moves to the day after the year's
    // end.
    EXPECT_EQ(settings.value(QStringLiteral("jccount")), QStringLiteral("0"));
    EXPECT_EQ(settings.value(QStringLiteral("lastjc")), QStringLiteral("2026-02-01"));
    EXPECT_EQ(BookState(db).periodStart(AppClock::today()), QDate(2026, 2, 1));
    EXPECT_EQ(settings.value(QStringLiteral("yecash")), balance);

    // A second year keeps the first one's archives.
    ASSERT_TRUE(settle(QDate(2026, 3, 31), QStringLiteral("2026年")).ok());
    // The first year's archive tables survive the second year-end.
    EXPECT_TRUE(db.tableExists(QStringLiteral("backup_") + code + QStringLiteral("_customer_lc")));
}

// The settled year's ledgers are archived and emptied, so nothing may be posted into it afterwards: not
// at once, not from another connection, not after a month-end that follows and not once that is undone.
TEST_F(ClosingYearEnd, TheSettledYearStaysClosedToPostingAndReversal) {
    // The earliest December voucher, which is reversible before the year-end.
    const std::optional<StoredVoucher> december = VoucherStore::loadPosted(
        db,
        db.scalar(QStringLiteral("SELECT 编号 FROM customer_lc WHERE 日期 LIKE '2025-12-%' ORDER BY 编号"))
            .toLongLong());
    ASSERT_TRUE(december && VoucherStore::mayReverse(db, *december));
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("2025年")).ok());
    // A voucher of the closed year, as books posted into it before this rule may still hold one.
    EXPECT_FALSE(VoucherStore::mayReverse(db, *december));

    // A second connection to the same books, so the closed date must come from the books
    // themselves and not from the first connection's state.
    Database restarted{test::booksEngine(home)};
    // The confirm callback always answers yes, so only the date rule can refuse.
    PostingService later(restarted, clerk, [](const QStringList &) { return true; });
    // Returns the refusal text, or an empty string if the voucher was posted.
    const auto refusal = [this](PostingService &poster, const QDate &date) {
        const PostingResult result = poster.post(voucher(
            Kind::Receipt, date, {line(QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("1"))}));
        return result.posted() ? QString() : result.message;
    };
    const QDate january2(2026, 1, 2);
    const struct {
        const char *stage;
        std::function<void()> step;
        QDate closed;
        QDate open;
    } cases[] = {
        {"after the year-end", [] {}, DecemberEnd, QDate(2026, 1, 1)},
        {"after a month-end that follows",
         [&] {
             ASSERT_TRUE(MonthEnd(db).run({january2, QStringLiteral("一月上")}, AppClock::today()).ok());
         },
         january2, QDate(2026, 1, 3)},
        {"after undoing that month-end", [&] { ASSERT_TRUE(MonthEndUndo(db).run().ok()); }, DecemberEnd,
         QDate(2026, 1, 4)},
    };
    // settledThrough follows the latest settlement of either kind: a month-end after the year-end
    // moves it on, and undoing that month-end brings it back to the year's end.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stage);
        c.step();
        EXPECT_EQ(BookState(db).settledThrough(), c.closed);
        EXPECT_EQ(refusal(service, c.closed), PostingService::SettledDateText);
        EXPECT_EQ(refusal(later, c.closed), PostingService::SettledDateText);
        // A later date posts normally, so the refusal is due to the date alone.
        EXPECT_EQ(refusal(later, c.open), QString());
    }
}

TEST_F(ClosingYearEnd, TheYearCodeIsDrawnAgainWhileTaken) {
    // Marks the code of ten zeros as already taken.
    db.exec(QStringLiteral(
        "INSERT INTO customer_backupyearlist(yearname, tableahead) VALUES('旧', '0000000000')"));
    int drawn = 0;
    // The first ten draws give 0 and every later draw gives 1, so the first code is the taken
    // 0000000000 and the second is 1111111111.
    RandomCode::setDigitSource([&drawn] { return drawn++ < 10 ? 0 : 1; });
    QString code;
    const Outcome outcome = settle(DecemberEnd, QStringLiteral("2025年"), &code);
    // Restores the default digit source, so later tests draw random codes.
    RandomCode::setDigitSource({});
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(code, QStringLiteral("1111111111"));
}

TEST_F(ClosingYearEnd, AFailureAtAnyStatementLeavesTheBooksAsTheyWere) {
    ASSERT_TRUE(MonthEnd(db).run({DecemberEnd, QStringLiteral("十二月")}, AppClock::today()).ok());
    // An extra restore table gives the year-end one more statement that must roll back.
    db.exec(QStringLiteral("CREATE TABLE restore_customer_lc(x TEXT)"));
    const QString before = test::dumpBooks(db);
    int failures = 0;
    for (int n = 1;; ++n) {
        db.failAfter(n);
        Outcome outcome;
        // Here an injected failure may also surface as a thrown DbError, which is turned into a
        // failed Outcome.
        try {
            outcome = settle(JanuaryEnd, QStringLiteral("2025年"));
        } catch (const DbError &) {
            outcome.message = QStringLiteral("failed");
        }
        db.failAfter(0);
        if (outcome.ok())
            break;
        ++failures;
        ASSERT_EQ(test::dumpBooks(db), before) << "statement " << n;
    }
    // The year-end has more than 30 statements, each of which was made to fail once.
    EXPECT_GT(failures, 30);
}

TEST(ClosingYearEndBooks, CompactsAfterTheSettlementAndReportsTheSteps) {
    test::OpenBooks open;
    Database &db = open.db();
    // Marks the books as in use; otherwise YearEnd::run would be refused before any step.
    SettingsStore(db).setValue(QStringLiteral("createion"), QStringLiteral("1"));
    std::vector<YearEnd::Step> steps;
    const YearEnd::Result result = YearEnd::run(open.books, {QDate::currentDate(), QStringLiteral("本年")},
                                                QDate::currentDate(), [&steps](YearEnd::Step step) {
                                                    // A step may be reported repeatedly, so only changes
                                                    // are recorded, which leaves the order of the steps.
                                                    if (steps.empty() || steps.back() != step)
                                                        steps.push_back(step);
                                                });
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_TRUE(result.compaction.ok());
    using Step = YearEnd::Step;
    EXPECT_EQ(steps, (std::vector<Step>{Step::Register, Step::PartnerLedger, Step::VoucherLedgers,
                                        Step::MoneyLedgers, Step::MonthRecords, Step::Compaction}));

    // The first statement of the second run fails, which must yield FailedText flagged as an
    // engine failure.
    db.failAfter(1);
    const YearEnd::Result failed =
        YearEnd::run(open.books, {QDate::currentDate(), QStringLiteral("又一年")}, QDate::currentDate());
    EXPECT_EQ(failed.message, YearEnd::FailedText);
    EXPECT_TRUE(failed.engineFailed);
}

} // namespace

/*
 * Exercises month-end settlement on the December and January vouchers of the ClosingBooks fixture.
 * Each test settles one or more periods through MonthEnd and then reads back what was stored: the
 * statements in customer_yjbackup parsed by StatementGrid, the settlement list, the per-period
 * sales table, the kept year sums and the settings counters. The settle and check helpers pass
 * AppClock::today(), so the period start computed by the tests matches the one the code under test
 * sees. MonthEndUndo and YearEnd then run to show what each one removes. Failure-injection loops
 * make each statement fail in turn and compare a full dump of the books with the state before.
 */
#include "ClosingFixture.h"
#include "books/BookState.h"
#include "closing/MonthEnd.h"
#include "closing/MonthEndUndo.h"
#include "closing/SalesStatistics.h"
#include "closing/StatementGrid.h"
#include "closing/YearEnd.h"
#include "support/BooksDump.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Wraps MonthEnd with today's date and turns a stored statement into text rows that tests can
// compare.
class ClosingMonthEnd : public test::ClosingBooks {
protected:
    // The Outcome carries either success or the refusal or engine-failure message, which tests
    // compare with MonthEnd's text constants.
    Outcome settle(const QDate &date, const QString &name) {
        return MonthEnd(db).run({date, name}, AppClock::today());
    }
    // Validation alone: an empty result means the request would be accepted, as the last case of
    // ChecksComeInOrder shows.
    QString check(const QDate &date, const QString &name) {
        return MonthEnd(db).check({date, name}, AppClock::today());
    }
    // The stored statement of the settlement that starts on `start`, each row as "name|amount|…".
    QStringList statement(const QString &column, const QDate &start) {
        // The column name is spliced into the SQL because a placeholder binds only values, not
        // identifiers; callers pass only fixed column names.
        const QVariant text =
            db.scalar(QStringLiteral("SELECT %1 FROM customer_yjbackup WHERE idatestart=?").arg(column),
                      {start.toString(Qt::ISODate)});
        const std::optional<StatementGrid> grid = StatementGrid::parse(text.toString());
        EXPECT_TRUE(grid.has_value());
        QStringList out;
        // If parsing failed, the EXPECT above has already recorded it and the loop runs over an
        // empty vector, so the empty optional is never dereferenced.
        for (const StatementGrid::Row &row : grid ? grid->rows() : std::vector<StatementGrid::Row>{}) {
            QStringList cells;
            // Cells are trimmed so padded statement text matches the plain expectations; an empty
            // cell becomes nothing between two bars, as in "服务收入||".
            for (const StatementGrid::Cell &cell : row)
                cells.append(cell.text.trimmed());
            out.append(cells.join(u'|'));
        }
        return out;
    }
    // The first day not yet settled: after settling through the 15th it is the 16th.
    QDate periodStart() { return BookState(db).periodStart(AppClock::today()); }
};

// The cases test one rule each. An empty name with no date gets EmptyNameText, so the name is
// checked before the date. The date is then checked before the reserved and taken names, and a
// fresh name on the start day passes.
TEST_F(ClosingMonthEnd, ChecksComeInOrder) {
    ASSERT_TRUE(settle(QDate(2025, 12, 15), QStringLiteral("十二月上")).ok());
    const QDate start = periodStart();
    ASSERT_EQ(start, QDate(2025, 12, 16));
    const struct {
        QDate date;
        QString name;
        QString refusal;
    } cases[] = {
        {QDate(), QString(), MonthEnd::EmptyNameText},
        {QDate(), QStringLiteral("本月"), MonthEnd::BadDateText},
        {start.addDays(-1), QStringLiteral("本月"), MonthEnd::BeforeStartText},
        {start, QStringLiteral("本月"), MonthEnd::ReservedNameText},
        {start, QStringLiteral("十二月上"), MonthEnd::NameTakenText},
        {start, QStringLiteral("一天"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(check(c.date, c.name), c.refusal) << c.name.toStdString();

    // The counter is set to 11 by hand, so this settlement brings it to 12 and the next request is
    // refused with TooManyText.
    settings.setValue(QStringLiteral("jccount"), QStringLiteral("11"));
    ASSERT_TRUE(settle(start, QStringLiteral("一天")).ok());
    EXPECT_EQ(settings.value(QStringLiteral("jccount")), QStringLiteral("12"));
    // Settling on the start day itself gives a one-day period, so the start moves on by exactly
    // one day.
    EXPECT_EQ(periodStart(), start.addDays(1));
    const Outcome thirteenth = settle(DecemberEnd, QStringLiteral("十二月下"));
    EXPECT_EQ(thirteenth.message, MonthEnd::TooManyText);
}

// Whoever calls them, window or command line, neither settlement runs on books not yet in use, and that
// refusal comes before any complaint about the request.
TEST_F(ClosingMonthEnd, BooksNotInUseRefuseBothSettlementsFirst) {
    // A createion of 0 marks the books as not in use. The requests are otherwise invalid (no date,
    // empty name), which shows the not-in-use refusal is reported first.
    settings.setValue(QStringLiteral("createion"), QStringLiteral("0"));
    const QString before = test::dumpBooks(db);
    EXPECT_EQ(check(QDate(), QString()), MonthEnd::NotInUseText);
    EXPECT_EQ(settle(DecemberEnd, QStringLiteral("十二月")).message, MonthEnd::NotInUseText);
    EXPECT_EQ(YearEnd::check(db, {QDate(), QString()}, AppClock::today()), MonthEnd::NotInUseText);
    // YearEnd::settle fills this with the year code; it is not needed here.
    QString code;
    EXPECT_EQ(YearEnd::settle(db, {DecemberEnd, QStringLiteral("2025年")}, AppClock::today(), code).message,
              MonthEnd::NotInUseText);
    // Equal full dumps show that neither the checks nor the refused settlements wrote anything.
    EXPECT_EQ(test::dumpBooks(db), before);
}

TEST_F(ClosingMonthEnd, ProfitAndLossHoldsThePeriodOnlyWithoutReversedRows) {
    // Seeds the stored cumulative sums: 1000 under category 41 and 250 under maxlr, both read at
    // the hundredths scale.
    db.exec(QStringLiteral("INSERT INTO customer_sybsum(selfid, je) VALUES('41', 1000), ('maxlr', 250)"));
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
    const QStringList rows = statement(QStringLiteral("syb_backup"), December);
    EXPECT_EQ(rows.first(), QStringLiteral("【 收入类 】|50.00|50.00"));
    EXPECT_TRUE(rows.contains(QStringLiteral("【其它收入】||"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("销售收入|50.00|50.00")));
    // The reversed 80 leaves 服务收入 without a sum, so its stored cumulative 10.00 shows blank too.
    EXPECT_TRUE(rows.contains(QStringLiteral("服务收入||")));
    EXPECT_TRUE(rows.contains(QStringLiteral("【 支出类 】|20.00|20.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("办公费|20.00|20.00")));
    // Period profit 30.00 = 50.00 income − 20.00 expense. The cumulative 32.50 adds maxlr's 250
    // read as 2.50.
    EXPECT_EQ(rows.last(), QStringLiteral("【 利润 】|30.00|32.50"));

    // syb_kmidlist holds one category id per line. It is one line shorter than the statement, so
    // exactly one statement row has no id.
    const QStringList ids =
        db.scalar(QStringLiteral("SELECT syb_kmidlist FROM customer_yjbackup")).toString().split(u'\n');
    EXPECT_EQ(ids.first(), QStringLiteral("3"));
    EXPECT_TRUE(ids.contains(QStringLiteral("4")));
    EXPECT_EQ(ids.size(), rows.size() - 1);
}

TEST_F(ClosingMonthEnd, TheKeptExpenseCategoryKeepsItsSign) {
    // Configures category 56 under kjkmID_yhje; category 57 is not configured, so the two differ
    // only in that setting.
    settings.setValue(QStringLiteral("kjkmID_yhje"), QStringLiteral("56"));
    // Posts a −500 entry dated 2025-12-20 into each of the two categories. The expectations show
    // one period cell as −5.00 and the other as 5.00, both cumulating to 5.00, and the 支出类 total
    // stays at 20.00.
    for (const char *kmid : {"56", "57"})
        db.exec(QStringLiteral(
                    "INSERT INTO customer_lsz_total(录入时间, 金额, kmid) VALUES('2025-12-20', -500, ?)"),
                {QString::fromLatin1(kmid)});
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
    const QStringList rows = statement(QStringLiteral("syb_backup"), December);
    EXPECT_TRUE(rows.contains(QStringLiteral("通讯费|-5.00|5.00"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("交通费|5.00|5.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("【 支出类 】|20.00|20.00")));
}

// Each period's end, whatever the order of entry or the month's own movements: a December receipt is
// entered after January's slips, the bank moves in no month, and a January payment to 甲公司 leaves him
// still owed 40 while 乙公司 owes the 40 of December.
TEST_F(ClosingMonthEnd, AssetStatementShowsTheBalancesAtThePeriodsEnd) {
    // Entered after SetUp has already posted January's slips, so the December balance cannot
    // depend on the order of entry.
    money(Kind::Receipt, QDate(2025, 12, 20), QStringLiteral("5"));
    const struct {
        QDate start;
        QDate end;
        const char *name;
        QStringList rows;
    } cases[] = {
        // Cash: 1000 + 100 + 50 - 20 + 80 - 80 - 40 + 5; the total: 1095 + 2000 + 40 - 105.
        {December,
         DecemberEnd,
         "十二月",
         {QStringLiteral("【 资产合计 】|3030.00"), QStringLiteral("库存商品总值|"),
          QStringLiteral("现金|1095.00"), QStringLiteral("银行存款|2000.00"), QStringLiteral("应收款|40.00"),
          QStringLiteral("应付款|105.00")}},
        // Cash: 1095 + 30 - 15 - 65.
        {QDate(2026, 1, 1),
         JanuaryEnd,
         "一月",
         {QStringLiteral("【 资产合计 】|3045.00"), QStringLiteral("现金|1045.00"),
          QStringLiteral("银行存款|2000.00"), QStringLiteral("应收款|40.00"),
          QStringLiteral("应付款|40.00")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The 65 payment is posted only after December is settled, so it can fall only into
        // January's statement.
        if (c.end == JanuaryEnd)
            money(Kind::Payment, QDate(2026, 1, 5), QStringLiteral("65"));
        ASSERT_TRUE(settle(c.end, QString::fromUtf8(c.name)).ok());
        const QStringList rows = statement(QStringLiteral("zcb_backup"), c.start);
        // Only the total row's position is fixed; the other rows are checked for presence, so
        // their order is free.
        EXPECT_EQ(rows.first(), c.rows.first());
        for (const QString &row : c.rows)
            EXPECT_TRUE(rows.contains(row)) << row.toStdString() << "\n" << rows.join(u'\n').toStdString();
    }
    // The partner ledger keeps hundredths: 4000 is the 40.00 still open with each partner, one
    // receivable and one payable.
    EXPECT_EQ(cols(QStringLiteral("customer_wlz"), QStringLiteral("应收款,应付款")),
              (QStringList{QStringLiteral("0|4000"), QStringLiteral("4000|0")}));
}

// The cumulative column runs from the start of the business year to the period's end, the amounts stored
// from before the books added; the period column holds the period alone.
TEST_F(ClosingMonthEnd, ProfitAndLossCumulatesTheYearUpToThePeriodsEnd) {
    // The same seeded sums as the profit-and-loss test: 41's 1000 reads as 10.00 and maxlr's 250
    // as 2.50.
    db.exec(QStringLiteral("INSERT INTO customer_sybsum(selfid, je) VALUES('41', 1000), ('maxlr', 250)"));
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
    ASSERT_TRUE(settle(JanuaryEnd, QStringLiteral("一月")).ok());
    const QStringList rows = statement(QStringLiteral("syb_backup"), QDate(2026, 1, 1));
    // 办公费 cumulates 20 + 15 = 35. 服务收入 cumulates January's 30 plus the seeded 10.00 = 40. 销售收入 has
    // no January movement, so its period cell is blank.
    for (const char *row : {"【 收入类 】|30.00|80.00", "销售收入||50.00", "服务收入|30.00|40.00",
                            "【 支出类 】|15.00|35.00", "办公费|15.00|35.00"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(row))) << row << "\n" << rows.join(u'\n').toStdString();
    // Period profit 15.00 = 30.00 − 15.00. Cumulative 47.50 = 80.00 − 35.00 + maxlr's 2.50.
    EXPECT_EQ(rows.last(), QStringLiteral("【 利润 】|15.00|47.50"));
}

// A month-end adds its own month to the year sums and balances the month-end before it kept; read from the
// whole ledgers instead, the statements come out the same. An undo or a year-end drops what no longer holds.
TEST_F(ClosingMonthEnd, StartsFromTheSumsTheMonthBeforeKept) {
    // A January payment to the second partner, so January's partner balances move and must be
    // carried from December's kept sums.
    money(Kind::Payment, QDate(2026, 1, 6), QStringLiteral("12.5"), QStringLiteral("24"), otherPartner);
    // customer_yjsums keeps one row per settlement, identified here by its end date.
    const auto kept = [this] { return cols(QStringLiteral("customer_yjsums"), QStringLiteral("idateend")); };
    const auto january = [this] {
        return statement(QStringLiteral("syb_backup"), QDate(2026, 1, 1)) +
               statement(QStringLiteral("zcb_backup"), QDate(2026, 1, 1)) +
               cols(QStringLiteral("customer_wlz"), QStringLiteral("wldwid,应收款,应付款"));
    };
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
    ASSERT_TRUE(settle(JanuaryEnd, QStringLiteral("一月")).ok());
    EXPECT_EQ(kept(), (QStringList{QStringLiteral("2025-12-31"), QStringLiteral("2026-01-31")}));
    // January's statements and partner balances as computed from December's kept sums.
    const QStringList fromKept = january();

    // The undo removes only January's kept row, leaving December's.
    ASSERT_TRUE(MonthEndUndo(db).run().ok());
    EXPECT_EQ(kept(), QStringList{QStringLiteral("2025-12-31")});
    // With every kept sum deleted, the next settlement has to read the whole ledgers, and its
    // result must match the one built from the kept sums.
    db.exec(QStringLiteral("DELETE FROM customer_yjsums"));
    ASSERT_TRUE(settle(JanuaryEnd, QStringLiteral("一月")).ok());
    EXPECT_EQ(january(), fromKept);

    QString code;
    // Year-end empties the kept sums, because they no longer hold once the year's ledgers are
    // archived.
    ASSERT_TRUE(YearEnd::settle(db, {periodStart(), QStringLiteral("2026年")}, AppClock::today(), code).ok());
    EXPECT_TRUE(kept().isEmpty());
}

// Three sales rows: two December rows of the same product and one January row, which must stay out
// of December's table.
TEST_F(ClosingMonthEnd, StoresTheListRowTheSalesTableAndMovesThePeriod) {
    db.exec(
        QStringLiteral("INSERT INTO customer_lsz_xs(selfid, cs, idate, icount, zj, lrsum, spname, parentid) "
                       "VALUES('p1', 'server', '2025-12-02', 3, 1000, 200, '螺丝', 'g'), "
                       "('p1', 'server', '2025-12-09', 1, 500, 100, '螺丝', 'g'), "
                       "('p2', 'customer', '2026-01-02', 9, 900, 90, '螺母', 'g')"));
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
    // The table name is built from the period's start and end with # separators and unpadded month
    // and day numbers.
    const QString table = QStringLiteral("customer_yjxsybb_2025#12#1_2025#12#31");
    EXPECT_EQ(cols(QStringLiteral("customer_yjlist"),
                   QStringLiteral("monthname,istartdate,ienddate,xsybbtablename")),
              QStringList{QStringLiteral("十二月|2025-12-01|2025-12-31|") + table});
    // Quoted because # cannot appear in a bare identifier. 螺丝 sums to count 3 + 1 = 4, amount 1500
    // and profit 300. xsjj 3.75 is 1500 / 4 = 375 shown at the hundredths scale, and the 合计 row
    // repeats the totals with cs "hj".
    EXPECT_EQ(cols(Database::quoteIdentifier(table), QStringLiteral("spname,xscount,xsjj,xsje,lr,cs,lrhj")),
              (QStringList{QStringLiteral("螺丝|4|3.75|1500|300|server|300"),
                           QStringLiteral("合计|4|3.75|1500|300|hj|300")}));
    EXPECT_EQ(periodStart(), QDate(2026, 1, 1));
    // lastjc always equals the new period start, and jccount counts the settlements made since the
    // year began.
    EXPECT_EQ(settings.value(QStringLiteral("lastjc")), QStringLiteral("2026-01-01"));
    EXPECT_EQ(BookState(db).lastSettlementEnd(), DecemberEnd);
    EXPECT_EQ(settings.value(QStringLiteral("jccount")), QStringLiteral("1"));

    ASSERT_TRUE(settle(JanuaryEnd, QStringLiteral("一月")).ok());
    EXPECT_EQ(periodStart(), QDate(2026, 2, 1));
    const QStringList january = statement(QStringLiteral("syb_backup"), QDate(2026, 1, 1));
    EXPECT_EQ(january.first(), QStringLiteral("【 收入类 】|30.00|80.00"));
}

// Each undo takes back the latest settlement only, restoring the period start, lastjc, jccount,
// the statements and the sales table.
TEST_F(ClosingMonthEnd, UndoWalksBackOneMonthAtATime) {
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
    ASSERT_TRUE(settle(JanuaryEnd, QStringLiteral("一月")).ok());
    MonthEndUndo undo(db);
    EXPECT_EQ(undo.last()->name, QStringLiteral("一月"));
    ASSERT_TRUE(undo.run().ok());
    EXPECT_EQ(periodStart(), QDate(2026, 1, 1));
    EXPECT_EQ(settings.value(QStringLiteral("lastjc")), QStringLiteral("2026-01-01"));
    EXPECT_EQ(settings.value(QStringLiteral("jccount")), QStringLiteral("1"));
    // The undone period's sales table is dropped.
    EXPECT_FALSE(db.tableExists(QStringLiteral("customer_yjxsybb_2026#1#1_2026#1#31")));
    EXPECT_EQ(cols(QStringLiteral("customer_yjbackup"), QStringLiteral("idatename")),
              QStringList{QStringLiteral("十二月")});
    ASSERT_TRUE(undo.run().ok());
    EXPECT_EQ(periodStart(), December);
    EXPECT_EQ(settings.value(QStringLiteral("jccount")), QStringLiteral("0"));
    // Once every settlement is undone, the last settlement end returns to the sentinel
    // BookState::noSettlementDate().
    EXPECT_EQ(BookState(db).lastSettlementEnd(), BookState::noSettlementDate());
    // With nothing left, the undo refuses instead of failing.
    EXPECT_EQ(undo.run().message, MonthEndUndo::NoneText);

    // December can be settled again under the same name, so the undo leaves no trace of it.
    EXPECT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
}

TEST_F(ClosingMonthEnd, UndoLeavesAnyOtherTableNamedByTheListAlone) {
    ASSERT_TRUE(settle(DecemberEnd, QStringLiteral("十二月")).ok());
    // Points the list row at the voucher register; the undo must then leave that table in place.
    db.exec(QStringLiteral("UPDATE customer_yjlist SET xsybbtablename='customer_lc'"));
    ASSERT_TRUE(MonthEndUndo(db).run().ok());
    EXPECT_TRUE(db.tableExists(QStringLiteral("customer_lc")));
}

// Every statement of the settlement and of its undo may fail: the books stay exactly as they were. The
// settlement that finally succeeds is the one the undo then takes back.
TEST_F(ClosingMonthEnd, AFailureAtAnyStatementLeavesTheBooksAsTheyWere) {
    // The first pass fails the settlement statement by statement. The second undoes the settlement
    // that finally succeeded in the first pass, failing it the same way.
    for (int undoing = 0; undoing < 2; ++undoing) {
        const QString before = test::dumpBooks(db);
        int failures = 0;
        for (int n = 1;; ++n) {
            // n grows by one each time, so each statement in turn is the one made to fail;
            // failAfter(0) turns injection off before the outcome and the dump are checked.
            db.failAfter(n);
            const Outcome outcome =
                undoing ? MonthEndUndo(db).run() : settle(DecemberEnd, QStringLiteral("十二月"));
            db.failAfter(0);
            if (outcome.ok())
                break;
            ++failures;
            // Every failed run must report an engine failure, not a refusal, and must leave the
            // dump unchanged.
            ASSERT_TRUE(outcome.engineFailed) << outcome.message.toStdString();
            ASSERT_EQ(test::dumpBooks(db), before) << "statement " << n;
        }
        // Guards that the loop really stepped through several statements instead of succeeding
        // almost at once.
        EXPECT_GT(failures, 5);
    }
}

} // namespace

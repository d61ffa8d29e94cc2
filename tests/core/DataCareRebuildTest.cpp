/*
 * Tests the system rebuild, which empties the books except what the caller's three keep flags ask
 * for. Each test fills fresh books through `fill` and runs `SystemRebuild::run` with a password
 * hash for the super user. The first test checks which rows and settings survive with all flags
 * off and with all flags on. The second checks the super user who remains. The third injects a
 * database failure at each statement in turn and requires the books to come out unchanged every
 * time.
 */
#include "DataCareFixture.h"
#include "auth/PasswordHash.h"
#include "auth/UserService.h"
#include "datacare/SystemRebuild.h"
#include "db/SettingsStore.h"

using namespace ledgora;

namespace {

// Books in use: a partner, a second user, a department, an own category, vouchers, a settled month,
// the company's name, a year archive and a month sales table.
void fill(Database &d) {
    // The new partner hangs under the row with id 22, which must survive the rebuild whatever is
    // kept.
    d.exec(QStringLiteral("INSERT INTO customer_wldw(parentid, pro, 单位名称, 简称) "
                          "VALUES('22', 'det', '甲公司', 'C00000001')"));
    d.exec(QStringLiteral(
        "INSERT INTO customer_members(职员编号, 职员姓名, pw, pro) VALUES('10231', '张三', 'x', 'user')"));
    d.exec(QStringLiteral("INSERT INTO customer_bm(部门) VALUES('财务部')"));
    d.exec(
        QStringLiteral("INSERT INTO customer_kjkm(parentid, pro, 科目全名) VALUES('47', 'det', '快递费')"));
    d.exec(QStringLiteral("INSERT INTO customer_lc(日期, 单据编号, 单据类型, pro) "
                          "VALUES('2026-01-05', 'SK20260105001', '收款单', 'zs')"));
    d.exec(QStringLiteral("INSERT INTO customer_lsz_xj(录入时间, 金额) VALUES('2026-01-05', 30000)"));
    d.exec(QStringLiteral("INSERT INTO customer_yjlist(monthname, ienddate) VALUES('1月', '2026-01-31')"));
    d.exec(QStringLiteral(
        "INSERT INTO customer_kctree(classname, parentid, selfid) VALUES('成品', '159205206', '7')"));
    d.exec(QStringLiteral("UPDATE customer_coinfo SET cval='示例商行' WHERE cname='公司名称'"));
    // These two tables are created only to check that the rebuild drops a year archive and a month
    // sales table.
    d.exec(QStringLiteral("CREATE TABLE backup2025_lc (x TEXT)"));
    d.exec(QStringLiteral("CREATE TABLE customer_yjxsybb_202601 (x TEXT)"));
    SettingsStore settings(d);
    // Each setting gets a non-default value so the checks below can see it reset.
    settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
    settings.setValue(QStringLiteral("yecash"), QStringLiteral("1250.50"));
    settings.setValue(QStringLiteral("lastjc"), QStringLiteral("2026-2-1"));
    settings.setValue(QStringLiteral("jccount"), QStringLiteral("12"));
    settings.setValue(QStringLiteral("wizzard"), QStringLiteral("0"));
    settings.setValue(QStringLiteral("btfontsize"), QStringLiteral("20"));
}

// Reads the first column of a single-row query as an int, for the count(*) checks.
int count(Database &d, const QString &sql) {
    return d.scalar(sql).toInt();
}

// The rebuild is given this hash of the config's default admin password; the second test logs in
// with that password to prove it.
QString adminHash() {
    return PasswordHash::make(Config().defaultAdminPassword());
}

} // namespace

TEST(Rebuild, EmptiesTheBooksAndKeepsOnlyWhatIsTicked) {
    const struct {
        const char *what;
        SystemRebuild::Keep keep;
        int partners;
        int users;
        int ownCategories;
    } cases[] = {
        {"nothing kept", {false, false, false}, 0, 1, 0},
        {"every box ticked", {true, true, true}, 1, 2, 1},
    };
    // Each case builds its own books, so nothing carries over from the other case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test::OpenBooks books;
        Database &d = books.db();
        fill(d);
        // The kjkmbackup table holds the default subjects; without the categories flag, kjkm must
        // end with exactly that many rows.
        const int defaultSubjects = count(d, QStringLiteral("SELECT count(*) FROM customer_kjkmbackup"));

        SystemRebuild::run(d, c.keep, adminHash());

        EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_wldw WHERE pro='det'")), c.partners);
        // The group row id 22 is expected in both cases, unlike its det child.
        EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_wldw WHERE id=22")), 1);
        // One user with nothing kept (only admin), two with the staff kept (admin and the added
        // user).
        EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_members")), c.users);
        EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_kjkm WHERE 科目全名='快递费'")),
                  c.ownCategories);
        if (!c.keep.categories) {
            EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_kjkm")), defaultSubjects);
        }
        for (const char *table : {"customer_lc", "customer_lsz_xj", "customer_yjlist"})
            EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table)), 0)
                << table;
        // The rebuild blanks three coinfo values, among them the company name set in `fill`.
        EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_coinfo WHERE cval=''")), 3);
        // Of the kctree rows, one remains and it is not the category `fill` added.
        EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_kctree")), 1);
        EXPECT_FALSE(d.tableExists(QStringLiteral("backup2025_lc")));
        EXPECT_FALSE(d.tableExists(QStringLiteral("customer_yjxsybb_202601")));
        const SettingsStore settings(d);
        EXPECT_EQ(settings.value(QStringLiteral("createion")), QStringLiteral("0"));
        EXPECT_EQ(settings.value(QStringLiteral("yecash")), QStringLiteral("0"));
        EXPECT_EQ(settings.value(QStringLiteral("lastjc")), QString());
        // A year of month-ends before the rebuild must not refuse the first one after it.
        EXPECT_EQ(settings.value(QStringLiteral("jccount")), QStringLiteral("0"));
        EXPECT_EQ(settings.value(QStringLiteral("wizzard")), QStringLiteral("1"));
        EXPECT_EQ(settings.value(QStringLiteral("btfontsize")), QStringLiteral("13"));
    }
}

TEST(Rebuild, WithoutStaffOnlyTheSuperUserRemainsWithTheDefaultPassword) {
    test::OpenBooks books;
    fill(books.db());
    // An empty Keep keeps no staff, so only the super user can remain.
    SystemRebuild::run(books.db(), {}, adminHash());
    const auto users =
        books.db().rows(QStringLiteral("SELECT 职员编号, 职员姓名, pro FROM customer_members"));
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].value(QStringLiteral("职员编号")).toString(), QStringLiteral("admin"));
    EXPECT_EQ(users[0].value(QStringLiteral("职员姓名")).toString(), QStringLiteral("超级管理员"));
    EXPECT_EQ(users[0].value(QStringLiteral("pro")).toString(), QStringLiteral("sys"));
    EXPECT_TRUE(
        UserService(books.db()).login(QStringLiteral("admin"), Config().defaultAdminPassword()).passed());
}

TEST(Rebuild, AFailureAtAnyStatementLeavesTheBooksAsTheyWere) {
    test::OpenBooks books;
    Database &d = books.db();
    fill(d);
    const QString before = test::dumpBooks(d);
    const QString hash = adminHash();
    int failures = 0;
    // Arms a failure at statement n for n = 1, 2, … until a run gets through without one; each
    // failed run must roll back everything. The cap of 399 only bounds the loop.
    for (int n = 1; n < 400; ++n) {
        d.failAfter(n);
        try {
            SystemRebuild::run(d, {}, hash);
            // Disarming in both branches keeps the failure from hitting the dumps or the next
            // iteration.
            d.failAfter(0);
            break;
        } catch (const DbError &) {
            d.failAfter(0);
            ++failures;
            ASSERT_EQ(test::dumpBooks(d), before) << "statement " << n;
        }
    }
    // More than 40 failed runs shows the rebuild issues more than 40 statements, all inside one
    // undoable unit.
    EXPECT_GT(failures, 40);
    // Proves the last run in the loop really completed the rebuild.
    EXPECT_EQ(count(d, QStringLiteral("SELECT count(*) FROM customer_lc")), 0);
}

/*
 * Exercises StaffService against a fresh books database: drawing free member numbers, checking,
 * adding, changing and removing staff, and ticking rights columns. Each test builds its own
 * TestHome and Database, so no rows pass from one test to the next. The fixture hands the service
 * a pointer to its Session, which lets tests see when a change touches the logged-in user.
 * Assertions read the customer_members, customer_qx, customer_bank_qx and customer_bm tables
 * directly instead of trusting only the service's answers. The last test replays each operation
 * with a failure injected at each of its statements in turn and checks that nothing is half
 * written.
 */
#include "basedata/staff/StaffService.h"
#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "auth/Session.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "platform/RandomCode.h"
#include "support/TestHome.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Builds a member with a fixed phone and a two-line memo, so every add also shows whether a
// newline in the memo survives storage.
StaffMember member(const QString &number, const QString &name, const QString &department = QString()) {
    StaffMember m;
    m.number = number;
    m.name = name;
    m.department = department;
    m.phone = QStringLiteral("0571-8888");
    m.memo = QStringLiteral("第一行\n第二行");
    return m;
}

// Members are built in declaration order, which is why home comes before db and db before staff:
// staff takes db and a pointer to session, so both must already exist.
class Staff : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    Session session;
    StaffService staff{db, &session};

    // drawNumber takes its digits from RandomCode. A test that installs a fixed source would
    // otherwise leave it in place for later tests, so the source is cleared after every test.
    void TearDown() override { RandomCode::setDigitSource({}); }

    int count(const QString &sql, const QVariantList &params = {}) { return db.scalar(sql, params).toInt(); }
    int memberRows(const QString &number) {
        return count(QStringLiteral("SELECT count(*) FROM customer_members WHERE 职员编号=?"), {number});
    }
    int rightsRows(const QString &number) {
        return count(QStringLiteral("SELECT count(*) FROM customer_qx WHERE xh=?"), {number});
    }
    // The member's rights: the row of customer_qx with the rights kept apart added.
    QVariantMap rightsRow(const QString &number) {
        const auto rows = db.rows(QStringLiteral("SELECT * FROM customer_qx WHERE xh=?"), {number});
        // A missing rights row gives an empty map instead of failing, so a comparison shows the
        // row as absent.
        QVariantMap out = rows.empty() ? QVariantMap() : rows.front();
        // Adds the bank reconciliation right, which is kept in customer_bank_qx. If that table has
        // several rows the last one read wins; if it has none the key is not added.
        for (const QVariantMap &apart :
             db.rows(QStringLiteral("SELECT * FROM customer_bank_qx WHERE xh=?"), {number}))
            out.insert(QString::fromUtf8(Rights::BankReconciliation),
                       apart.value(QString::fromUtf8(Rights::BankReconciliation)));
        return out;
    }
    // ASSERT inside a void helper returns only from the helper. The calling test keeps running
    // after a failed grant, but the failure is still recorded.
    void grant(const QString &number, const char *right) {
        ASSERT_TRUE(staff.setRight(number, QString::fromUtf8(right), true).done());
    }
};

// Three hundred draws sample the range. Each result must be exactly five characters, each a digit
// from 0 to 8, so 9 never appears.
TEST_F(Staff, NumberIsFiveDigitsFromZeroToEight) {
    const QRegularExpression shape(QStringLiteral("^[0-8]{5}$"));
    for (int i = 0; i < 300; ++i) {
        const QString number = staff.drawNumber();
        EXPECT_TRUE(shape.match(number).hasMatch()) << number.toStdString();
    }
}

TEST_F(Staff, NumberIsDrawnAgainWhileTaken) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("12345"), QStringLiteral("张三")), QStringLiteral("888")).done());
    // The first draw repeats the taken number, the second gives 67801.
    const QList<int> digits = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
    int next = 0;
    // The source cycles through the list and next counts the calls. Ending at 10 proves exactly
    // two five-digit draws were made: 12345 is drawn and rejected because it is taken, then 6, 7,
    // 8, 0, 1 gives 67801.
    RandomCode::setDigitSource([&] { return digits.at(next++ % digits.size()); });
    EXPECT_EQ(staff.drawNumber(), QStringLiteral("67801"));
    EXPECT_EQ(next, 10);
}

// The default password is written under [users] in ledgora.conf as 417, which shows that Config
// reads the file rather than falling back to a built-in value.
TEST_F(Staff, NewMemberGetsTheConfiguredPasswordAndNoRights) {
    QFile conf(home.filePath(QStringLiteral("ledgora.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[users]\ndefault_staff_password=417\n");
    conf.close();
    const QString password = Config(home.path()).defaultStaffPassword();
    ASSERT_EQ(password, QStringLiteral("417"));
    // A rights row left behind under the number must not pass its rights on.
    db.exec(
        QStringLiteral("INSERT INTO customer_qx (xh, 允许当前选择的员工登录Ledgoraqx) VALUES ('10001', 1)"));

    // add must replace the stale rights row inserted above rather than reuse it. The single rights
    // row and the empty grantedRights result below check this.
    ASSERT_TRUE(staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), password).done());
    const auto rows = db.rows(QStringLiteral("SELECT * FROM customer_members WHERE 职员编号='10001'"));
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap row = rows.front();
    // pro, the 权限 text and the memo are filled in by add itself; the memo keeps its embedded
    // newline.
    EXPECT_EQ(row.value(QStringLiteral("pro")).toString(), QStringLiteral("member"));
    EXPECT_EQ(row.value(QStringLiteral("权限")).toString(), QStringLiteral("进销存(普通用户)"));
    EXPECT_EQ(row.value(QStringLiteral("备注")).toString(), QStringLiteral("第一行\n第二行"));
    // pw holds an Argon2id hash in PHC string form, never the plain text. verify accepts 417 and
    // rejects 888, the password the other tests use.
    const QString hash = row.value(QStringLiteral("pw")).toString();
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("417"), hash));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("888"), hash));

    // One rights row with nothing granted: no login until the login right is ticked.
    EXPECT_EQ(rightsRows(QStringLiteral("10001")), 1);
    EXPECT_TRUE(staff.grantedRights(QStringLiteral("10001")).isEmpty());
    const QString login = QString::fromUtf8(Rights::Login);
    EXPECT_FALSE(Rights::has(db, QStringLiteral("10001"), login));
    grant(QStringLiteral("10001"), Rights::Login);
    EXPECT_TRUE(Rights::has(db, QStringLiteral("10001"), login));
}

// check returns the refusal text the dialog shows, or an empty string when the values may be
// saved. previous is the number being changed, and it is empty when adding.
TEST_F(Staff, DialogRefusalsUseTheProgramsWords) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10002"), QStringLiteral("李四")), QStringLiteral("888")).done());
    const QString empty = QStringLiteral("职员姓名和职员编号不能为空");
    struct Case {
        StaffMember values;
        QString previous;
        QString refusal;
    };
    // Numbers and names are trimmed before checking. A name of spaces counts as empty, and " 10001
    // " clashes with 10001. admin counts as taken even though members() never lists it.
    const QList<Case> cases = {
        {member(QString(), QStringLiteral("王五")), {}, empty},
        {member(QStringLiteral("10003"), QString()), {}, empty},
        {member(QStringLiteral("10003"), QStringLiteral("   ")), {}, empty},
        {member(QStringLiteral("10001"), QStringLiteral("王五")),
         {},
         QStringLiteral("职员编号 10001 已存在")},
        {member(QStringLiteral(" 10001 "), QStringLiteral("王五")),
         {},
         QStringLiteral("职员编号 10001 已存在")},
        {member(QStringLiteral("admin"), QStringLiteral("王五")),
         {},
         QStringLiteral("职员编号 admin 已存在")},
        {member(QStringLiteral("10003"), QStringLiteral("王五")), {}, {}},
        // Changing keeps its own number, but may not take another member's.
        {member(QStringLiteral("10001"), QStringLiteral("张三丰")), QStringLiteral("10001"), {}},
        {member(QStringLiteral("10002"), QStringLiteral("张三")), QStringLiteral("10001"),
         QStringLiteral("职员编号 10002 已存在")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(staff.check(c.values, c.previous), c.refusal) << c.values.number.toStdString();

    // A refused add or change writes nothing.
    const int members = count(QStringLiteral("SELECT count(*) FROM customer_members"));
    const int rights = count(QStringLiteral("SELECT count(*) FROM customer_qx"));
    // add and change give the same refusal text as check in their message. Both tables must keep
    // the row counts taken just above, so nothing is written before the refusal.
    EXPECT_EQ(
        staff.add(member(QStringLiteral("10002"), QStringLiteral("王五")), QStringLiteral("888")).message,
        QStringLiteral("职员编号 10002 已存在"));
    EXPECT_EQ(staff.change(QStringLiteral("10001"), member(QStringLiteral("10002"), QStringLiteral("张三")))
                  .message,
              QStringLiteral("职员编号 10002 已存在"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM customer_members")), members);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM customer_qx")), rights);
    // The name is still 张三, so the refused change left 10001 untouched.
    EXPECT_EQ(staff.find(QStringLiteral("10001"))->name, QStringLiteral("张三"));
}

TEST_F(Staff, ChangedNumberKeepsTheRightsAndThePassword) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    grant(QStringLiteral("10001"), Rights::Login);
    grant(QStringLiteral("10001"), Rights::Receipt);
    // A rights row left behind under the new number must not add its rights.
    db.exec(QStringLiteral("INSERT INTO customer_qx (xh, 系统设置qx) VALUES ('20002', 1)"));
    // The stored hash is read before the change, so the comparison below shows it is carried over
    // exactly and not rehashed.
    const QString hash =
        db.scalar(QStringLiteral("SELECT pw FROM customer_members WHERE 职员编号='10001'")).toString();

    StaffMember changed = member(QStringLiteral("20002"), QStringLiteral("张三丰"), QStringLiteral("财务部"));
    ASSERT_TRUE(staff.change(QStringLiteral("10001"), changed).done());

    // Nothing remains under the old number and exactly one rights row exists under the new one.
    // The stray 20002 row's 系统设置qx does not appear among the granted rights.
    EXPECT_EQ(memberRows(QStringLiteral("10001")), 0);
    EXPECT_EQ(rightsRows(QStringLiteral("10001")), 0);
    EXPECT_EQ(rightsRows(QStringLiteral("20002")), 1);
    EXPECT_EQ(staff.grantedRights(QStringLiteral("20002")),
              QStringList({QString::fromUtf8(Rights::Login), QString::fromUtf8(Rights::Receipt)}));
    // The whole member read back must equal the values passed to change, including the new
    // department.
    EXPECT_EQ(staff.find(QStringLiteral("20002")), changed);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT pw FROM customer_members WHERE 职员编号='20002'")).toString(),
              hash);
    // A department typed while changing stays in the staff record only.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM customer_bm")), 0);
}

// Three adds leave one row in customer_bm. The department is trimmed before storing, is added to
// customer_bm only once, and a department of spaces adds nothing.
TEST_F(Staff, DepartmentTypedWhileAddingJoinsTheListOnce) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三"), QStringLiteral(" 销售部 ")), "888")
            .done());
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10002"), QStringLiteral("李四"), QStringLiteral("销售部")), "888")
            .done());
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10003"), QStringLiteral("王五"), QStringLiteral("  ")), "888")
            .done());
    const auto rows = db.rows(QStringLiteral("SELECT 部门 FROM customer_bm"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value(QStringLiteral("部门")).toString(), QStringLiteral("销售部"));
    EXPECT_EQ(staff.find(QStringLiteral("10001"))->department, QStringLiteral("销售部"));
}

TEST_F(Staff, DeleteRemovesTheMemberAndTheRightsRow) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10002"), QStringLiteral("李四")), QStringLiteral("888")).done());
    grant(QStringLiteral("10001"), Rights::Login);

    // deleteQuestion is static and builds the confirm text from the number and name joined by a
    // dash.
    EXPECT_EQ(StaffService::deleteQuestion(*staff.find(QStringLiteral("10001"))),
              QStringLiteral("确定要 10001-张三 吗?"));
    // remove deletes both the customer_members row and the customer_qx row of that member. The
    // other member's rows stay.
    ASSERT_TRUE(staff.remove(QStringLiteral("10001")).done());
    EXPECT_EQ(memberRows(QStringLiteral("10001")), 0);
    EXPECT_EQ(rightsRows(QStringLiteral("10001")), 0);
    EXPECT_EQ(memberRows(QStringLiteral("10002")), 1);
    EXPECT_EQ(rightsRows(QStringLiteral("10002")), 1);
    // A second remove of the same number is refused with the same text used when no member is
    // chosen; it is not reported as done.
    EXPECT_EQ(staff.remove(QStringLiteral("10001")).message, QStringLiteral("请选择一位职员"));
}

// admin has a row in customer_members but is hidden from members() and find(). change, remove and
// setRight all refuse it, so its stored name stays 超级管理员.
TEST_F(Staff, SuperUserIsNeitherListedNorChangeable) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    ASSERT_EQ(staff.members().size(), 1u);
    EXPECT_EQ(staff.members().front().number, QStringLiteral("10001"));
    EXPECT_FALSE(staff.find(QStringLiteral("admin")).has_value());

    const QString refusal = QStringLiteral("请选择一位职员");
    EXPECT_EQ(
        staff.change(QStringLiteral("admin"), member(QStringLiteral("admin"), QStringLiteral("x"))).message,
        refusal);
    EXPECT_EQ(staff.remove(QStringLiteral("admin")).message, refusal);
    EXPECT_EQ(staff.setRight(QStringLiteral("admin"), QString::fromUtf8(Rights::Login), false).message,
              refusal);
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT 职员姓名 FROM customer_members WHERE 职员编号='admin'")).toString(),
        QStringLiteral("超级管理员"));

    // The vouchers' handler list names every user, the super user too.
    EXPECT_EQ(staff.handlerTexts(),
              QStringList({QStringLiteral("admin-超级管理员"), QStringLiteral("10001-张三")}));
}

// tickableRights lists the column names that may be ticked. Each tick must change only that one
// column of 10001's merged rights and nothing of 10002's.
TEST_F(Staff, TickWritesOnlyItsOwnColumn) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10002"), QStringLiteral("李四")), QStringLiteral("888")).done());
    for (const QString &right : StaffService::tickableRights()) {
        // before is read again on each round, so earlier ticks are already in expected and only
        // the new key changes to 1. If the bank reconciliation right is in the list, rightsRow
        // reads it only from customer_bank_qx, so that tick must be written there.
        const QVariantMap before = rightsRow(QStringLiteral("10001"));
        const QVariantMap other = rightsRow(QStringLiteral("10002"));
        ASSERT_TRUE(staff.setRight(QStringLiteral("10001"), right, true).done());
        QVariantMap expected = before;
        expected[right] = 1;
        EXPECT_EQ(rightsRow(QStringLiteral("10001")), expected) << right.toStdString();
        EXPECT_EQ(rightsRow(QStringLiteral("10002")), other);
    }
    // Clearing one right leaves every other tick in place, so the count is one less than
    // tickableRights.
    ASSERT_TRUE(staff.setRight(QStringLiteral("10001"), QString::fromUtf8(Rights::Drafts), false).done());
    EXPECT_EQ(staff.grantedRights(QStringLiteral("10001")).size(), StaffService::tickableRights().size() - 1);

    // Only the known right columns can be set, and never the super user's own.
    const QVariantMap before = rightsRow(QStringLiteral("10002"));
    // Refused names: admin, the key column xh, a plain 收款单, a text carrying an extra assignment,
    // and the empty string. None may alter 10002's row.
    for (const QString &column : {QStringLiteral("admin"), QStringLiteral("xh"), QStringLiteral("收款单"),
                                  QStringLiteral("收款单qx=1, admin"), QString()}) {
        EXPECT_FALSE(staff.setRight(QStringLiteral("10002"), column, true).done()) << column.toStdString();
    }
    EXPECT_EQ(rightsRow(QStringLiteral("10002")), before);
}

// After its rights row is deleted by hand, setRight must insert a new row before setting the
// column, not update zero rows and report done.
TEST_F(Staff, TickRecreatesAMissingRightsRow) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    db.exec(QStringLiteral("DELETE FROM customer_qx WHERE xh='10001'"));
    grant(QStringLiteral("10001"), Rights::Login);
    EXPECT_EQ(rightsRows(QStringLiteral("10001")), 1);
    EXPECT_TRUE(Rights::has(db, QStringLiteral("10001"), QString::fromUtf8(Rights::Login)));
}

TEST_F(Staff, ReportsChangesToTheLoggedInUser) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10002"), QStringLiteral("李四")), QStringLiteral("888")).done());
    // 10001 is logged in. affectsCurrentUser is true only when the member being touched is the
    // logged-in one.
    session.begin({QStringLiteral("10001"), QStringLiteral("张三")});
    const QString receipt = QString::fromUtf8(Rights::Receipt);

    EXPECT_TRUE(staff.setRight(QStringLiteral("10001"), receipt, true).affectsCurrentUser);
    EXPECT_FALSE(staff.setRight(QStringLiteral("10002"), receipt, true).affectsCurrentUser);
    EXPECT_FALSE(
        staff.change(QStringLiteral("10002"), member(QStringLiteral("10003"), "李四")).affectsCurrentUser);

    // The session follows its own changed number, so its rights and password are still found.
    EXPECT_TRUE(
        staff.change(QStringLiteral("10001"), member(QStringLiteral("10009"), "张三丰")).affectsCurrentUser);
    // The session now reports the new number and name, and session.can finds Receipt under 10009,
    // which shows the rights row moved with the number.
    EXPECT_EQ(session.userNumber(), QStringLiteral("10009"));
    EXPECT_EQ(session.userName(), QStringLiteral("张三丰"));
    EXPECT_TRUE(session.can(db, receipt));

    // 10003 is the number 10002 was changed to above, so removing it does not touch the session;
    // removing 10009 does.
    EXPECT_FALSE(staff.remove(QStringLiteral("10003")).affectsCurrentUser);
    EXPECT_TRUE(staff.remove(QStringLiteral("10009")).affectsCurrentUser);
}

// failAfter(n) makes a statement throw DbError, and n rises until the operation runs to the end.
// This tries a failure at each statement the operation issues, and after every throw all three
// tables must match the snapshot taken before.
TEST_F(Staff, FailureAtAnyStatementLeavesNothingHalfWritten) {
    ASSERT_TRUE(
        staff.add(member(QStringLiteral("10001"), QStringLiteral("张三")), QStringLiteral("888")).done());
    grant(QStringLiteral("10001"), Rights::Login);
    // Rows are ordered by rowid so two reads of unchanged tables compare equal row for row.
    auto snapshot = [this] {
        QList<QVariantMap> all;
        for (const char *table : {"customer_members", "customer_qx", "customer_bm"})
            for (const QVariantMap &row :
                 db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)))
                all.append(row);
        return all;
    };
    // The operations run in sequence and build on one another: 10002 is added, 10001 becomes
    // 10005, then 10002 is removed.
    const QList<std::function<void()>> operations = {
        [this] {
            staff.add(member(QStringLiteral("10002"), QStringLiteral("李四"), QStringLiteral("销售部")),
                      "888");
        },
        [this] {
            staff.change(QStringLiteral("10001"), member(QStringLiteral("10005"), QStringLiteral("张三")));
        },
        [this] { staff.remove(QStringLiteral("10002")); },
    };
    for (qsizetype op = 0; op < operations.size(); ++op) {
        for (int n = 1;; ++n) {
            const auto before = snapshot();
            db.failAfter(n);
            try {
                operations[op]();
            } catch (const DbError &) {
                EXPECT_EQ(snapshot(), before) << "operation " << op << ", statement " << n;
                // The data is unchanged after the throw, so the next round reruns the same
                // operation from the same state with a later statement failing.
                continue;
            }
            // Once the operation completes, the failure counter is reset with 0 before the next
            // operation starts.
            db.failAfter(0);
            break;
        }
    }
    // Final state after all three operations: 10002 is gone along with its rights row, and 10001
    // is now 10005 and still holds the login right.
    EXPECT_EQ(memberRows(QStringLiteral("10002")), 0);
    EXPECT_EQ(rightsRows(QStringLiteral("10002")), 0);
    EXPECT_EQ(memberRows(QStringLiteral("10005")), 1);
    EXPECT_TRUE(Rights::has(db, QStringLiteral("10005"), QString::fromUtf8(Rights::Login)));
}

} // namespace

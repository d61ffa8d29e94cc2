#include "basedata/staff/DepartmentService.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class Departments : public ::testing::Test {
protected:
    test::TestHome home;
    Database db{test::booksEngine(home)};
    DepartmentService departments{db};

    void SetUp() override {
        for (const QString &name : {QStringLiteral("销售部"), QStringLiteral("财务部")})
            ASSERT_EQ(departments.add(name), QString());
        addMember(QStringLiteral("10001"), QStringLiteral("销售部"));
        addMember(QStringLiteral("10002"), QStringLiteral("销售部"));
        addMember(QStringLiteral("10003"), QStringLiteral("财务部"));
        addMember(QStringLiteral("10004"), QStringLiteral("销售部二组"));
    }

    void addMember(const QString &number, const QString &department) {
        db.exec(
            QStringLiteral(
                "INSERT INTO customer_members (职员编号, 职员姓名, pro, 部门) VALUES (?, ?, 'member', ?)"),
            {number, QStringLiteral("职员") + number, department});
    }
    QString departmentOf(const QString &number) {
        return db.scalar(QStringLiteral("SELECT 部门 FROM customer_members WHERE 职员编号=?"), {number})
            .toString();
    }
};

TEST_F(Departments, AddRefusesEmptyAndDuplicateNames) {
    EXPECT_EQ(departments.add(QString()), QStringLiteral("部门名称不能为空"));
    EXPECT_EQ(departments.add(QStringLiteral("   ")), QStringLiteral("部门名称不能为空"));
    EXPECT_EQ(departments.add(QStringLiteral("销售部")), QStringLiteral("部门名称已存在"));
    EXPECT_EQ(departments.add(QStringLiteral(" 销售部 ")), QStringLiteral("部门名称已存在"));
    EXPECT_EQ(departments.add(QStringLiteral("行政部")), QString());
    EXPECT_EQ(departments.names(),
              QStringList({QStringLiteral("销售部"), QStringLiteral("财务部"), QStringLiteral("行政部")}));
}

TEST_F(Departments, RenameCarriesTheNewNameIntoEveryMember) {
    EXPECT_EQ(departments.rename(QStringLiteral("销售部"), QStringLiteral("财务部")),
              QStringLiteral("部门名称已存在"));
    EXPECT_EQ(departments.rename(QStringLiteral("销售部"), QStringLiteral(" ")),
              QStringLiteral("部门名称不能为空"));
    EXPECT_EQ(departmentOf(QStringLiteral("10001")), QStringLiteral("销售部"));

    EXPECT_EQ(departments.rename(QStringLiteral("销售部"), QStringLiteral("市场部")), QString());
    EXPECT_EQ(departments.names(), QStringList({QStringLiteral("市场部"), QStringLiteral("财务部")}));
    EXPECT_EQ(departmentOf(QStringLiteral("10001")), QStringLiteral("市场部"));
    EXPECT_EQ(departmentOf(QStringLiteral("10002")), QStringLiteral("市场部"));
    EXPECT_EQ(departmentOf(QStringLiteral("10003")), QStringLiteral("财务部"));
    EXPECT_EQ(departmentOf(QStringLiteral("10004")), QStringLiteral("销售部二组"));
    // Keeping the name is no duplicate of itself.
    EXPECT_EQ(departments.rename(QStringLiteral("市场部"), QStringLiteral("市场部")), QString());
}

TEST_F(Departments, DeleteEmptiesTheMembersDepartment) {
    EXPECT_EQ(DepartmentService::deleteQuestion(QStringLiteral("销售部")),
              QStringLiteral("确定要删除 销售部 吗?"));
    departments.remove(QStringLiteral("销售部"));
    EXPECT_EQ(departments.names(), QStringList({QStringLiteral("财务部")}));
    EXPECT_EQ(departmentOf(QStringLiteral("10001")), QString());
    EXPECT_EQ(departmentOf(QStringLiteral("10002")), QString());
    EXPECT_EQ(departmentOf(QStringLiteral("10003")), QStringLiteral("财务部"));
    EXPECT_EQ(departmentOf(QStringLiteral("10004")), QStringLiteral("销售部二组"));
}

TEST_F(Departments, FailedRenameOrDeleteChangesNothing) {
    auto snapshot = [this] {
        return std::make_pair(departments.names(),
                              db.rows(QStringLiteral("SELECT 部门 FROM customer_members ORDER BY rowid")));
    };
    const auto before = snapshot();
    // The second write of each operation fails: the first must be rolled back with it.
    db.failAfter(4);
    EXPECT_THROW(departments.rename(QStringLiteral("销售部"), QStringLiteral("市场部")), DbError);
    EXPECT_EQ(snapshot(), before);
    db.failAfter(3);
    EXPECT_THROW(departments.remove(QStringLiteral("销售部")), DbError);
    EXPECT_EQ(snapshot(), before);
}

} // namespace

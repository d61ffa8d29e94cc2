/*
 * Checks the template books that a new data folder starts from. Every table must exist, and tables
 * whose columns are listed must have exactly those columns. Further tests check the seeded
 * settings, the fixed subject and partner trees, the company rows, the print layout and the super
 * user. Others check how new rows get ids and flag defaults, and that common lookups use an index.
 * One database is built from the template for the whole suite, and the writing tests work inside a
 * Transaction.
 */
#include "auth/PasswordHash.h"
#include "books/DataFolder.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "platform/Config.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace ledgora {
namespace {

using Columns = QStringList;

// Every table of the books with the columns the program's statements name. An empty list marks
// the stock and CRM tables that are only copied or emptied whole: they must exist, nothing more.
const std::vector<std::pair<QString, Columns>> &expectedTables() {
    // Built once on first call and shared by every later call.
    static const std::vector<std::pair<QString, Columns>> tables = {
        {"setting", {"setname", "restr"}},
        {"customer_members",
         {"职员编号", "职员姓名", "pw", "pro", "权限", "联系电话", "部门", "联系地址", "银行帐号", "备注"}},
        {"customer_qx",
         {"xh", "允许当前选择的员工登录Ledgoraqx", "期初建帐qx", "收入单qx", "现金支出qx", "往来支出qx",
          "收款单qx", "付款单qx", "提现转帐qx", "统计与报表qx", "月年结算qx", "科目设置qx",
          "数据备份与恢复qx", "系统设置qx", "往来单位qx", "内部职员qx", "草稿qx", "admin"}},
        {"customer_bm", {"部门"}},
        {"customer_coinfo", {"cname", "cval"}},
        {"customer_prtset",
         {"prt_dj", "prt_rq", "prt_wldw", "prt_dz", "prt_dh", "prt_jsr", "prt_sm", "prt_lry", "paperwidth",
          "paperheight", "paper_topm", "paper_leftm", "paper_rightm", "paper_bottomm"}},
        {"customer_prtsm", {"cont"}},
        {"customer_kjkm", {"id", "parentid", "pro", "科目全名", "sys", "备注"}},
        {"customer_kjkmbackup", {"id", "parentid", "pro", "科目全名", "sys", "备注"}},
        {"customer_wldw",
         {"id", "parentid", "pro", "sys", "单位名称", "简称", "联系电话", "税号", "联系人", "银行帐号",
          "联系地址", "备注", "jsum", "dsum"}},
        {"Temployee", {"FClientName",  "FSerialNo",   "FCompanyTel", "FtaxNO",  "FLinkman", "FBankNO",
                       "FCompanyAdd",  "FBewrite",    "parentid",    "selfid",  "sys",      "pro",
                       "FClientClass", "Fsex",        "FNY",         "FDegree", "FFlag",    "Fint",
                       "Fcalltime",    "FCreatetime", "FBirthday",   "khflag"}},
        {"customer_lc", {"编号", "日期", "单据编号", "单据类型", "说明",     "经手人",    "d_ghdw",
                         "d_sm", "d_zy", "d_data",   "pro",      "d_id",     "d_wldwid",  "d_je",
                         "d_zh", "hr",   "hrfix",    "typer",    "typer_xh", "typer_name"}},
        {"customer_cg",
         {"编号", "日期", "单据编号", "单据类型", "说明", "经手人", "d_ghdw", "d_sm", "d_zy", "d_data", "pro",
          "d_id", "d_wldwid", "d_je", "d_zh", "typer", "typer_xh", "typer_name"}},
        {"customer_thchexec", {"单据编号"}},
        {"customer_lsz_xj",
         {"帐款编号", "录入时间", "客户名称", "收支种类", "金额", "余额", "类别", "操作员", "备注",
          "单据编号", "realje", "yfys", "摘要", "softcraft", "hr", "hrfix", "typer", "typer_xh",
          "typer_name"}},
        {"customer_lsz_bank",
         {"帐款编号", "录入时间", "客户名称", "收支种类", "金额", "余额", "类别", "操作员", "备注",
          "单据编号", "realje", "yfys", "摘要", "softcraft", "hr", "hrfix", "typer", "typer_xh",
          "typer_name"}},
        {"customer_lsz_total",
         {"帐款编号", "录入时间", "客户名称", "收支种类", "金额",     "余额",      "类别",
          "操作员",   "备注",     "单据编号", "realje",   "yfys",     "摘要",      "softcraft",
          "kmid",     "hr",       "hrfix",    "typer",    "typer_xh", "typer_name"}},
        {"customer_lsz_wlfx", {"编号", "idate", "djno", "zy", "j", "d", "ye", "showdate", "wldwid", "hr"}},
        {"customer_yjlist", {"编号", "monthname", "istartdate", "ienddate", "xsybbtablename"}},
        {"customer_yjbackup",
         {"idatestart", "idatename", "syb_backup", "zcb_backup", "idateend", "syb_kmidlist", "zc_gdzclist"}},
        {"customer_backupyearlist", {"yearname", "yearstart", "yearend", "tableahead"}},
        {"customer_wlz", {"单位全名", "应收款", "应付款", "wldwid"}},
        {"customer_sybsum", {"selfid", "je"}},
        {"customer_stats_xsybb",
         {"spname", "selfid", "parentid", "cs", "xscount", "xsjj", "xsje", "lr", "xscounthj", "xsjjhj",
          "xsjehj", "lrhj"}},
        {"customer_lsz_xjrj", {"单据编号", "收支种类", "摘要", "类别", "金额"}},
        {"customer_stats_xjrjfk", {"单据编号", "收支种类", "摘要", "类别", "金额"}},
        {"customer_kucun", {"期初总价", "ckid", "delsy"}},
        {"customer_kctree", {"classname", "parentid", "pro", "cs", "selfid"}},
        {"customer_gdzc", {"classname", "parentid", "selfid"}},
        {"customer_lsz_gdzc", {"gdzc_id", "idate", "j", "d"}},
        {"customer_lsz_xs",
         {"selfid", "cs", "idate", "icount", "dj", "zj", "lrsum", "spname", "parentid", "hr"}},
        {"customer_lsz_jh", {}},
        {"customer_lsz_bs", {}},
        {"customer_lsz_by", {}},
        {"customer_lsz_jhth", {}},
        {"customer_lsz_xsth", {}},
        {"customer_lsz_combo", {}},
        {"customer_ck", {}},
        {"customer_ckbackup", {}},
        {"customer_products", {}},
        {"customer_prod_class", {}},
        {"TCalendar", {}},
        {"TFollow", {}},
        {"TMessage", {}},
        {"TQuestion", {}},
        {"tsvmix", {}},
        {"TVendition", {}},
        {"customer_crm_monthplannertitle", {}},
        {"customer_crm_qtel", {}},
        {"customer_crm_qtelresult", {}},
        {"customer_currentyear_khxs", {}},
        {"customer_currentyear_spxsindex", {}},
        {"customer_currentyear_yglrindex", {}},
        {"customer_fav", {}},
        {"customer_backyear_sybzc", {}},
    };
    return tables;
}

// One template database for the whole suite; tests that write roll their changes back.
class Schema : public ::testing::Test {
protected:
    // Creates the database file in a temporary folder with the configured key, then applies the
    // template that every test inspects.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<test::TempDir>();
        s_db = std::make_unique<Database>(s_dir->filePath("data.dat"), Config().databaseKey(),
                                          Database::Mode::Create);
        DataFolder::applyTemplate(*s_db, Config());
    }
    // The database is released before the folder that holds its file.
    static void TearDownTestSuite() {
        s_db.reset();
        s_dir.reset();
    }

    Database &db() { return *s_db; }
    // Converts to std::string so gtest prints readable values when an expectation fails.
    static std::string str(const QVariant &v) { return v.toString().toStdString(); }

    static std::unique_ptr<test::TempDir> s_dir;
    static std::unique_ptr<Database> s_db;
};

// Static data members need one definition outside the class.
std::unique_ptr<test::TempDir> Schema::s_dir;
std::unique_ptr<Database> Schema::s_db;

// Checks both directions, so a missing column and an unexpected one each fail with their names.
TEST_F(Schema, Template_HasEveryTableWithExactlyItsColumns) {
    for (const auto &[table, columns] : expectedTables()) {
        SCOPED_TRACE(table.toStdString());
        ASSERT_TRUE(db().tableExists(table));
        if (columns.isEmpty())
            continue;
        const QStringList actual = db().columns(table);
        QStringList missing, extra;
        for (const QString &c : columns)
            if (!actual.contains(c))
                missing << c;
        for (const QString &c : actual)
            if (!columns.contains(c))
                extra << c;
        // Joining the names into one string makes the failure message list every offending column
        // at once.
        EXPECT_EQ(missing.join(' ').toStdString(), "") << "missing columns";
        EXPECT_EQ(extra.join(' ').toStdString(), "") << "unexpected columns";
    }
}

TEST_F(Schema, Template_CarriesEverySettingWithItsInitialValue) {
    const std::vector<std::pair<QString, QString>> settings = {
        {"createion", "0"},   {"opendate", ""},       {"lastjc", ""},          {"jccount", "0"},
        {"initcash", "0"},    {"yecash", "0"},        {"initbankmoney", "0"},  {"bankmoney", "0"},
        {"okandprint", "0"},  {"btfontname", "宋体"}, {"btfontsize", "13"},    {"mxfontname", "宋体"},
        {"mxfontsize", "12"}, {"backuppath", ""},     {"compresslevel", "2"},  {"internetdatetime", "0"},
        {"ysksx", "0"},       {"yfksx", "0"},         {"logo_ext", ""},        {"logo_trans", "0"},
        {"winstate", "1"},    {"news", ""},           {"kjkmID_yhje", "9527"}, {"dbver", "1.66"},
        {"wizzard", "1"},
    };
    for (const auto &[key, value] : settings) {
        SCOPED_TRACE(key.toStdString());
        const auto rows = db().rows("SELECT restr FROM setting WHERE setname=?", {key});
        // Exactly one row per key: a duplicate key would leave readers with two values.
        ASSERT_EQ(rows.size(), 1u);
        // An empty value must be the empty text, not NULL: readers compare and convert the text.
        ASSERT_FALSE(rows[0].value("restr").isNull());
        EXPECT_EQ(str(rows[0].value("restr")), value.toStdString());
    }
}

TEST_F(Schema, Template_HoldsTheFixedSubjectsUnderTheirParents) {
    struct Fixed {
        int id;
        const char *parent;
        const char *name;
    };
    const Fixed fixed[] = {
        {1, "mother", "资产合计"}, {2, "mother", "负债合计"}, {3, "mother", "收入类"},
        {4, "mother", "支出类"},   {22, "1", "库存商品总值"}, {23, "1", "固定资产"},
        {24, "1", "现金"},         {25, "1", "银行存款"},     {27, "1", "应收款"},
        {29, "2", "应付款"},       {39, "3", "其它收入"},     {47, "4", "费用支出"},
    };
    // Top-level subjects name "mother" as parent, and the others name their parent's id as text;
    // all fixed ones are classes with sys 1.
    for (const auto &f : fixed) {
        SCOPED_TRACE(f.id);
        const auto rows = db().rows("SELECT * FROM customer_kjkm WHERE id=?", {f.id});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(str(rows[0].value("parentid")), f.parent);
        EXPECT_EQ(str(rows[0].value("科目全名")), f.name);
        EXPECT_EQ(str(rows[0].value("pro")), "class");
        EXPECT_EQ(str(rows[0].value("sys")), "1");
    }
}

// The trees are built in one pass in id order, attaching each row to an existing node: a row
// whose parent is missing or has a higher id would vanish from every tree.
TEST_F(Schema, Template_EverySubjectHangsBelowAnEarlierParent) {
    // group_concat returns NULL when no row matches, so a NULL result means no orphans. The CAST
    // is needed because parentid holds text while id is an integer.
    const QVariant orphans = db().scalar(
        "SELECT group_concat(c.id) FROM customer_kjkm c WHERE c.parentid<>'mother' AND NOT EXISTS "
        "(SELECT 1 FROM customer_kjkm p WHERE CAST(p.id AS TEXT)=c.parentid AND p.id<c.id)");
    EXPECT_TRUE(orphans.isNull()) << "orphans: " << str(orphans);
}

TEST_F(Schema, Template_OffersDefaultCategoriesThatUsersMayDelete) {
    // Categories at most four levels below the income root 39 and the expense root 47.
    const QString below =
        "WITH RECURSIVE branch(id, depth) AS (SELECT ?, 0 UNION ALL "
        "SELECT k.id, b.depth+1 FROM customer_kjkm k JOIN branch b ON k.parentid=CAST(b.id AS TEXT)) "
        "SELECT count(*) AS n, max(depth) AS depth, sum(k.sys='1') AS fixed, "
        "sum(k.pro<>'class') AS other "
        "FROM branch b JOIN customer_kjkm k ON k.id=b.id WHERE b.depth>0";
    // depth>0 leaves the root itself out of the counts. fixed counts rows with sys 1, and other
    // counts rows that are not classes. Both must be zero so that every default category is an
    // ordinary, deletable class.
    for (int root : {39, 47}) {
        SCOPED_TRACE(root);
        // An aggregate query without GROUP BY always returns one row, so front() has a row to
        // read.
        const auto row = db().rows(below, {root}).front();
        EXPECT_GE(row.value("n").toInt(), 3);
        EXPECT_LE(row.value("depth").toInt(), 4);
        EXPECT_EQ(row.value("fixed").toInt(), 0);
        EXPECT_EQ(row.value("other").toInt(), 0);
    }
}

// EXCEPT compares distinct rows, so the count comparison is needed as well to catch duplicated
// rows in either table.
TEST_F(Schema, Template_BackupTreeEqualsTheSubjectTree) {
    const QString onlyIn = "SELECT count(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %2)";
    EXPECT_EQ(db().scalar(onlyIn.arg("customer_kjkm", "customer_kjkmbackup")).toInt(), 0);
    EXPECT_EQ(db().scalar(onlyIn.arg("customer_kjkmbackup", "customer_kjkm")).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM customer_kjkmbackup").toInt(),
              db().scalar("SELECT count(*) FROM customer_kjkm").toInt());
}

// The two groups keep ids 22 and 24 and a short name of "-", in id order.
TEST_F(Schema, Template_HoldsOnlyTheTwoSystemPartnerGroups) {
    const auto rows = db().rows("SELECT * FROM customer_wldw ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    const std::pair<int, std::string> groups[] = {{22, "成交客户"}, {24, "潜在客户"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(groups[i].first);
        EXPECT_EQ(rows[i].value("id").toInt(), groups[i].first);
        EXPECT_EQ(str(rows[i].value("单位名称")), groups[i].second);
        EXPECT_EQ(str(rows[i].value("parentid")), "mother");
        EXPECT_EQ(str(rows[i].value("pro")), "class");
        EXPECT_EQ(str(rows[i].value("sys")), "1");
        EXPECT_EQ(str(rows[i].value("简称")), "-");
    }
}

TEST_F(Schema, Template_HoldsTheCompanyRowsAndOnePrintLayout) {
    // Each company row must hold empty text, not NULL, and no other rows may exist.
    for (const char *name : {"公司名称", "地址", "电话"}) {
        SCOPED_TRACE(name);
        const auto rows =
            db().rows("SELECT cval FROM customer_coinfo WHERE cname=?", {QString::fromUtf8(name)});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_FALSE(rows[0].value("cval").isNull());
        EXPECT_EQ(str(rows[0].value("cval")), "");
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM customer_coinfo").toInt(), 3);

    const auto layout = db().rows("SELECT * FROM customer_prtset");
    ASSERT_EQ(layout.size(), 1u);
    // Every print flag starts at 1; prt_lry is compared as text.
    for (const char *flag : {"prt_dj", "prt_rq", "prt_wldw", "prt_dz", "prt_dh", "prt_jsr", "prt_sm"})
        EXPECT_EQ(layout[0].value(flag).toInt(), 1) << flag;
    EXPECT_EQ(str(layout[0].value("prt_lry")), "1");
    // The paper must be wider than its left and right margins together and taller than its top and
    // bottom margins, so some printable area remains.
    EXPECT_GT(layout[0].value("paperwidth").toDouble(),
              layout[0].value("paper_leftm").toDouble() + layout[0].value("paper_rightm").toDouble());
    EXPECT_GT(layout[0].value("paperheight").toDouble(),
              layout[0].value("paper_topm").toDouble() + layout[0].value("paper_bottomm").toDouble());
}

TEST_F(Schema, Template_HasTheSuperUserWithTheConfiguredPassword) {
    const auto users = db().rows("SELECT * FROM customer_members");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(str(users[0].value("职员编号")), "admin");
    EXPECT_EQ(str(users[0].value("职员姓名")), "超级管理员");
    EXPECT_EQ(str(users[0].value("pro")), "sys");
    // The stored password is a hash, so it is checked with verify rather than compared as text.
    EXPECT_TRUE(PasswordHash::verify(Config().defaultAdminPassword(), users[0].value("pw").toString()));
}

// Fixed ids come with the template; rows the program adds must number after them, or a new
// partner could take a group's id and a new category an id below its parent's.
TEST_F(Schema, NewRows_NumberAfterTheFixedIds) {
    // tx is never committed, so the inserted rows do not reach the shared database.
    Transaction tx(db());
    db().exec("INSERT INTO customer_wldw(单位名称,parentid,pro) VALUES('甲','22','det')");
    // 25 is one past 24, the highest partner group id in the template.
    EXPECT_EQ(db().lastInsertId(), 25);
    db().exec("INSERT INTO customer_kjkm(科目全名,parentid,pro,sys) VALUES('新','39','class','0')");
    // The backup tree holds the same ids as the subject tree, so its maximum is the highest
    // template subject id.
    EXPECT_GT(db().lastInsertId(), db().scalar("SELECT max(id) FROM customer_kjkmbackup").toLongLong());
}

// Posting names neither flag on a new row, and readers skip rows with hr<>1 and hrfix<>1,
// which a NULL flag would fail.
TEST_F(Schema, NewLedgerRows_CountAsNeitherReversedNorReversing) {
    // Only the voucher number is inserted, so hr and hrfix come from the column defaults; a NULL
    // there would make the filter's comparisons NULL and drop the row.
    Transaction tx(db());
    const QString filter = " WHERE hr<>1 AND hrfix<>1";
    for (const char *table : {"customer_lc", "customer_lsz_xj", "customer_lsz_bank", "customer_lsz_total"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromUtf8(table);
        db().exec("INSERT INTO " + name + "(单据编号) VALUES('SK20260105001')");
        EXPECT_EQ(db().scalar("SELECT count(*) FROM " + name + filter).toInt(), 1);
    }
    // d is not given, and sum(j)-sum(d) is 100 only if d defaults to 0; a NULL d would make the
    // difference NULL.
    db().exec("INSERT INTO customer_lsz_wlfx(djno,wldwid,j) VALUES('SK20260105001','25',100)");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM customer_lsz_wlfx WHERE hr<>1").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT sum(j)-sum(d) FROM customer_lsz_wlfx WHERE wldwid='25'").toInt(), 100);
}

// "COVERING INDEX" means the query is answered from the index alone. Plain "INDEX" also matches
// that wording, so those lookups accept either kind of index use.
TEST_F(Schema, Lookups_UseAnIndex) {
    const std::vector<std::pair<QString, QString>> lookups = {
        {"SELECT wldwid, sum(j), sum(d) FROM customer_lsz_wlfx GROUP BY wldwid", "COVERING INDEX"},
        {"SELECT sum(j) FROM customer_lsz_wlfx WHERE wldwid='25'", "COVERING INDEX"},
        {"SELECT * FROM customer_lsz_wlfx WHERE wldwid='25' AND idate BETWEEN '2026-01-01' AND '2026-01-31'",
         "INDEX"},
        {"SELECT * FROM customer_lsz_wlfx WHERE djno='SK20260105001'", "INDEX"},
        {"SELECT * FROM customer_lc WHERE 单据编号='SK20260105001'", "INDEX"},
        {"SELECT * FROM customer_cg WHERE 单据编号='SK20260105001'", "INDEX"},
        {"SELECT * FROM customer_thchexec WHERE 单据编号='SK20260105001'", "INDEX"},
        {"SELECT * FROM customer_lsz_xj WHERE 录入时间 BETWEEN '2026-01-01' AND '2026-01-31'", "INDEX"},
        {"SELECT * FROM customer_lsz_bank WHERE 录入时间 BETWEEN '2026-01-01' AND '2026-01-31'", "INDEX"},
        {"SELECT * FROM customer_lsz_total WHERE 录入时间 BETWEEN '2026-01-01' AND '2026-01-31'", "INDEX"},
        {"SELECT * FROM customer_lsz_total WHERE kmid='40'", "INDEX"},
        {"SELECT * FROM customer_lsz_xj WHERE 单据编号='SK20260105001'", "INDEX"},
        {"SELECT * FROM customer_lsz_bank WHERE 单据编号='SK20260105001'", "INDEX"},
        {"SELECT * FROM customer_lsz_total WHERE 单据编号='SK20260105001'", "INDEX"},
        {"SELECT * FROM customer_wldw WHERE 简称='C01234567'", "INDEX"},
        {"SELECT * FROM customer_wldw WHERE parentid='22'", "INDEX"},
        {"SELECT * FROM customer_kjkm WHERE parentid='39'", "INDEX"},
        {"SELECT restr FROM setting WHERE setname='yecash'", "INDEX"},
        {"SELECT * FROM customer_members WHERE 职员编号='admin'", "INDEX"},
        {"SELECT * FROM customer_qx WHERE xh='admin'", "INDEX"},
    };
    for (const auto &[sql, wanted] : lookups) {
        SCOPED_TRACE(sql.toStdString());
        QString plan;
        // SQLite's EXPLAIN QUERY PLAN puts one step per row in the detail column; the steps are
        // joined so the whole plan is searched and printed on failure.
        for (const auto &step : db().rows("EXPLAIN QUERY PLAN " + sql))
            plan += step.value("detail").toString() + "\n";
        EXPECT_TRUE(plan.contains(wanted)) << plan.toStdString();
    }
}

} // namespace
} // namespace ledgora

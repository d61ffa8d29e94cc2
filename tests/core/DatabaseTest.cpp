#include "db/Database.h"
#include "db/Transaction.h"
#include "support/TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {
const QByteArray Key = "test-key";

class DatabaseTest : public ::testing::Test {
protected:
    test::TempDir dir;
    QString path = dir.filePath(QStringLiteral("t.dat"));
    std::unique_ptr<Database> db;

    void SetUp() override {
        db = std::make_unique<Database>(path, Key, Database::Mode::Create);
        db->execScript(
            QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 TEXT, 金额 INTEGER)"));
    }
    int count() { return db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(); }
};
} // namespace

TEST_F(DatabaseTest, FileIsUnreadableWithoutOrWithWrongKey) {
    db->exec(QStringLiteral("INSERT INTO t(名称) VALUES(?)"), {QStringLiteral("现金")});
    db.reset();

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains(QStringLiteral("现金").toUtf8()));

    for (const QByteArray &wrong : {QByteArray("other-key"), QByteArray()}) {
        try {
            Database bad(path, wrong);
            FAIL() << "opened with a wrong key";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), Database::WrongKeyMessage);
        }
    }
    Database good(path, Key);
    EXPECT_EQ(good.scalar(QStringLiteral("SELECT 名称 FROM t")).toString(), QStringLiteral("现金"));
}

TEST_F(DatabaseTest, OpeningAMissingFileFailsWithoutCreatingIt) {
    const QString missing = dir.filePath(QStringLiteral("missing.dat"));
    EXPECT_THROW(Database(missing, Key), DbError);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(DatabaseTest, ValuesAreBoundNeverSpliced) {
    const QString hostile = QStringLiteral("x\"); DROP TABLE t; --'");
    db->exec(QStringLiteral("INSERT INTO t(名称, 金额) VALUES(?, ?)"), {hostile, qint64(125050)});
    EXPECT_TRUE(db->tableExists(QStringLiteral("t")));
    auto st = db->prepare(QStringLiteral("SELECT * FROM t WHERE 名称=:n"));
    st.bind(":n", hostile);
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.integer(QStringLiteral("金额")), 125050);
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO t(名称) VALUES(?)"), {}), DbError);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO t(名称) VALUES('a')"));
    }
    EXPECT_EQ(count(), 0);
    {
        Transaction tx(*db);
        db->exec(QStringLiteral("INSERT INTO t(名称) VALUES('a')"));
        tx.commit();
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(DatabaseTest, InjectedFailureLeavesNothingOfTheOperation) {
    db->failAfter(3);
    try {
        Transaction tx(*db);
        for (int i = 0; i < 5; ++i)
            db->exec(QStringLiteral("INSERT INTO t(金额) VALUES(?)"), {i});
        tx.commit();
        FAIL() << "the third statement should have failed";
    } catch (const DbError &) {
    }
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(DatabaseTest, InnerTransactionJoinsOuterAndItsFailureRollsBackTheWhole) {
    {
        Transaction outer(*db);
        db->exec(QStringLiteral("INSERT INTO t(名称) VALUES('outer')"));
        {
            Transaction inner(*db);
            db->exec(QStringLiteral("INSERT INTO t(名称) VALUES('inner')"));
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(count(), 2);
    try {
        Transaction outer(*db);
        db->exec(QStringLiteral("INSERT INTO t(名称) VALUES('outer')"));
        {
            Transaction inner(*db);
            db->exec(QStringLiteral("INSERT INTO t(名称) VALUES('inner')"));
        }
        outer.commit();
        FAIL() << "commit after a failed inner transaction must refuse";
    } catch (const DbError &) {
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, QuotesProgramMadeIdentifiers) {
    const QString name = QStringLiteral("customer_yjxsybb_2008-3-1#2008-3-31");
    db->execScript(QStringLiteral("CREATE TABLE %1 (a TEXT)").arg(Database::quoteIdentifier(name)));
    EXPECT_TRUE(db->tableExists(name));
    EXPECT_EQ(Database::quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

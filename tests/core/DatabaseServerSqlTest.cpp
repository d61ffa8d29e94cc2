#include "db/postgres/PostgresDatabase.h"
#include "db/postgres/PostgresSql.h"

#include <gtest/gtest.h>

using namespace ledgora;

// What the server engine makes of the program's statement text and connection strings; no server needed.

TEST(DatabaseServerSql, ParametersBecomeNumberedOnesOutsideLiteralsAndComments) {
    struct Case {
        QString sql;
        QByteArray text;
        int count;
    };
    const Case cases[] = {
        {QStringLiteral("SELECT * FROM t WHERE a=? AND b=?"), "SELECT * FROM t WHERE a=$1 AND b=$2", 2},
        {QStringLiteral("SELECT '?', \"?\", ? -- ?\n/* ? /* ? */ ? */ ?"),
         "SELECT '?', \"?\", $1 -- ?\n/* ? /* ? */ ? */ $2", 2},
        {QStringLiteral("SELECT 'it''s ?', E'\\' ?', ?"), "SELECT 'it''s ?', E'\\' ?', $1", 1},
        {QStringLiteral("SELECT $$ ? $$, $q$ ' ? $q$, ?"), "SELECT $$ ? $$, $q$ ' ? $q$, $1", 1},
        {QStringLiteral("SELECT x::text FROM t WHERE y=:y AND z=:y OR w=?"),
         "SELECT x::text FROM t WHERE y=$1 AND z=$1 OR w=$2", 2},
        {QStringLiteral("SELECT ?2, ?1"), "SELECT $2, $1", 2},
        {QStringLiteral("SELECT 名称 FROM 客户 WHERE 名称=:名称"),
         QStringLiteral("SELECT 名称 FROM 客户 WHERE 名称=$1").toUtf8(), 1},
    };
    for (const Case &c : cases) {
        const PostgresSql::Translated t = PostgresSql::translate(c.sql);
        EXPECT_EQ(t.text, c.text) << c.sql.toStdString();
        EXPECT_EQ(t.parameterCount, c.count) << c.sql.toStdString();
    }
    const PostgresSql::Translated named = PostgresSql::translate(QStringLiteral("SELECT ?, :a, :b, :a"));
    EXPECT_EQ(named.names, (QList<QByteArray>{"", ":a", ":b"}));
}

TEST(DatabaseServerSql, KnowsWhatAStatementWritesAndWhetherItReturnsRows) {
    using Write = PostgresSql::Write;
    struct Case {
        QString sql;
        Write write;
        QString table;
        QString plain;
    };
    const Case cases[] = {
        {QStringLiteral("INSERT INTO customer_lc(日期) VALUES(?)"), Write::Insert,
         QStringLiteral("customer_lc"), QStringLiteral("customer_lc")},
        {QStringLiteral("-- note\n  update \"My \"\"T\"\"\" set a=1"), Write::Update,
         QStringLiteral("\"My \"\"T\"\"\""), QStringLiteral("My \"T\"")},
        {QStringLiteral("DELETE FROM books.Customer_LC WHERE id=?"), Write::Delete,
         QStringLiteral("books.Customer_LC"), QStringLiteral("customer_lc")},
        {QStringLiteral("INSERT INTO 客户 SELECT * FROM x"), Write::Insert, QStringLiteral("客户"),
         QStringLiteral("客户")},
        {QStringLiteral("SELECT 'INSERT INTO t'"), Write::None, QString(), QString()},
    };
    for (const Case &c : cases) {
        const PostgresSql::Target target = PostgresSql::target(c.sql);
        EXPECT_EQ(target.write, c.write) << c.sql.toStdString();
        EXPECT_EQ(target.table, c.table) << c.sql.toStdString();
        if (c.write != Write::None) {
            EXPECT_EQ(PostgresSql::plainName(target.table), c.plain) << c.sql.toStdString();
        }
    }
    EXPECT_TRUE(PostgresSql::translate(QStringLiteral("INSERT INTO t(a) VALUES(?) returning a")).returning);
    EXPECT_FALSE(PostgresSql::translate(QStringLiteral("INSERT INTO t(a) VALUES('returning')")).returning);
}

TEST(DatabaseServerSql, PasswordsAreMaskedInEveryFormOfConnectionString) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("postgresql://clerk:s3cr%40t:x@db.example:5432/books?sslmode=verify-full"),
         QStringLiteral("postgresql://clerk:***@db.example:5432/books?sslmode=verify-full")},
        {QStringLiteral("postgres://clerk@db.example/books?sslmode=require&password=s3cret&x=1"),
         QStringLiteral("postgres://clerk@db.example/books?sslmode=require&password=***&x=1")},
        {QStringLiteral("host=db.example password='s3 c\\'ret' dbname=books"),
         QStringLiteral("host=db.example password=*** dbname=books")},
        {QStringLiteral("host=db.example PASSWORD = s3cret dbname=books"),
         QStringLiteral("host=db.example PASSWORD = *** dbname=books")},
        {QStringLiteral("postgresql://clerk@db.example/books"),
         QStringLiteral("postgresql://clerk@db.example/books")},
    };
    for (const auto &[url, shown] : cases)
        EXPECT_EQ(PostgresDatabase::masked(url), shown);
}

TEST(DatabaseServerSql, SqlStateTravelsAsTheErrorCode) {
    for (const QByteArray &state : {QByteArray("23505"), QByteArray("40P01"), QByteArray("57P01")})
        EXPECT_EQ(PostgresDatabase::sqlState(PostgresDatabase::stateCode(state)), state);
}

TEST(DatabaseServerSql, AnUnreachableServerGivesOurWordsWithoutThePassword) {
    // Nothing listens on port 1 of the loopback address: the connection is refused at once.
    const QString url = QStringLiteral("postgresql://clerk:Hidden-Pw-71@127.0.0.1:1/books");
    try {
        PostgresDatabase engine(url, QStringLiteral("Other-Pw-72"));
        FAIL() << "connected to nothing";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), PostgresDatabase::CannotConnectText.arg(PostgresDatabase::masked(url)));
        EXPECT_FALSE(e.detail().isEmpty());
        for (const QString &secret : {QStringLiteral("Hidden-Pw-71"), QStringLiteral("Other-Pw-72")}) {
            EXPECT_FALSE(e.message().contains(secret));
            EXPECT_FALSE(e.detail().contains(secret));
        }
    }
}

#include "books/Books.h"
#include "books/DataFolder.h"
#include "datacare/BackupService.h"
#include "datacare/BooksMigration.h"
#include "datacare/DataMaintenance.h"
#include "db/Database.h"
#include "db/postgres/PostgresDatabase.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

using namespace ledgora;

namespace {

// The books' layout made on the server next to the file's.
class ServerBooksLayout : public ::testing::Test {
protected:
    std::optional<test::ServerDatabase> server;
    test::TempDir home;

    void SetUp() override {
        LEDGORA_NEED_TEST_SERVER();
        server.emplace();
        test::TestHome::nameServer(home.path(), server->url());
    }
    Config config() const { return Config(home.path()); }
};

// Every table and its columns, the names compared as both engines compare them (blind to ASCII case).
QStringList layoutOf(Database &db) {
    QStringList out;
    for (const QString &table : db.tables())
        out << table.toLower() + QStringLiteral(": ") + db.columns(table).join(QLatin1Char(','));
    out.sort();
    return out;
}

TEST_F(ServerBooksLayout, OneLayoutMakesTheSameTablesAndColumnsOnBothEngines) {
    ASSERT_TRUE(DataFolder::initServer(config()).ok());
    test::TempDir fileHome;
    ASSERT_TRUE(DataFolder::create(fileHome.path(), Config()).ok());
    Database file(fileHome.filePath(QStringLiteral("data/data.dat")), Config().databaseKey());
    Database onServer(std::make_unique<PostgresDatabase>(server->url()));
    EXPECT_EQ(layoutOf(onServer), layoutOf(file));
    // The template's rows came along, and the next key follows the ones it gave.
    EXPECT_EQ(onServer.scalar(QStringLiteral("SELECT count(*) FROM customer_kjkm")).toLongLong(),
              file.scalar(QStringLiteral("SELECT count(*) FROM customer_kjkm")).toLongLong());
    onServer.exec(
        QStringLiteral("INSERT INTO customer_kjkm (parentid, pro, 科目全名) VALUES ('0', 'det', '新科目')"));
    EXPECT_EQ(onServer.lastInsertId(),
              onServer.scalar(QStringLiteral("SELECT max(id) FROM customer_kjkm")).toLongLong());
}

TEST_F(ServerBooksLayout, InitRefusesADatabaseThatHoldsTablesAndLeavesThemAlone) {
    {
        Database db(std::make_unique<PostgresDatabase>(server->url()));
        db.execScript(QStringLiteral("CREATE TABLE theirs (x bigint); INSERT INTO theirs VALUES (7)"));
    }
    const Outcome second = DataFolder::initServer(config());
    EXPECT_TRUE(second.refused());
    EXPECT_EQ(second.message,
              DataFolder::DatabaseNotEmptyMessage.arg(PostgresDatabase::masked(server->url())));
    Database db(std::make_unique<PostgresDatabase>(server->url()));
    EXPECT_EQ(db.tables(), QStringList{QStringLiteral("theirs")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT x FROM theirs")).toInt(), 7);
}

TEST_F(ServerBooksLayout, TheProgramFolderOfServerBooksHoldsTheSkinButNoBookFiles) {
    ASSERT_TRUE(DataFolder::initServer(config()).ok());
    ASSERT_TRUE(DataFolder::create(home.path(), config()).ok());
    const QDir data(home.filePath(QStringLiteral("data")));
    EXPECT_TRUE(QFileInfo::exists(data.filePath(QStringLiteral("interface.rez"))));
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("data.dat"))));
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("sdata.dat"))));

    Books books;
    books.open(home.path(), config());
    EXPECT_TRUE(books.onServer());
    EXPECT_TRUE(books.layoutNotice().isEmpty());
    // What the server books cannot do yet refuses before it touches anything.
    BackupService backup(books);
    const Outcome backedUp = backup.run(home.path(), {}, {});
    EXPECT_TRUE(backedUp.refused());
    EXPECT_EQ(backedUp.message, Books::ServerBooksText);
    EXPECT_EQ(DataMaintenance::run(books).message, Books::ServerBooksText);
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.zip"), QStringLiteral("*.bak")}).isEmpty());
}

TEST_F(ServerBooksLayout, AMigrationThatFailsHalfWayLeavesTheServerDatabaseAsItWas) {
    test::TempDir fileHome;
    ASSERT_TRUE(DataFolder::create(fileHome.path(), Config()).ok());
    Database file(fileHome.filePath(QStringLiteral("data/data.dat")), Config().databaseKey());
    Database to(std::make_unique<PostgresDatabase>(server->url()));
    to.failAfter(120);
    const BooksMigration::Result failed = BooksMigration::copy(file, to);
    EXPECT_TRUE(failed.engineFailed);
    EXPECT_TRUE(failed.tables.empty());
    EXPECT_TRUE(to.tables().isEmpty());

    const BooksMigration::Result copied = BooksMigration::copy(file, to);
    ASSERT_TRUE(copied.ok()) << copied.message.toStdString();
    EXPECT_EQ(layoutOf(to), layoutOf(file));
}

} // namespace

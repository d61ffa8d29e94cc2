#include "books/Books.h"
#include "books/DataFolder.h"
#include "datacare/BackupService.h"
#include "datacare/BooksMigration.h"
#include "datacare/DataMaintenance.h"
#include "datacare/RestoreService.h"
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
}

QString companyOf(Database &db) {
    return db.scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname='公司名称'")).toString();
}

void nameCompany(Database &db, const QString &name) {
    db.exec(QStringLiteral("UPDATE customer_coinfo SET cval=? WHERE cname='公司名称'"), {name});
}

// Yes to the question, and the password proven.
Asker agreeing() {
    return {[](const QString &) { return true; }, [](const QString &) { return Outcome(); }};
}

// A backup of server books is the archive a file backup is: it restores into a program folder, and a file
// backup restores onto the server, refused while another seat works on the books and named, then done in
// one go; the seat that comes back finds the restored books.
TEST_F(ServerBooksLayout, BackupsGoBetweenTheServerAndAProgramFolderBothWays) {
    ASSERT_TRUE(DataFolder::initServer(config()).ok());
    ASSERT_TRUE(DataFolder::create(home.path(), config()).ok());
    Books books;
    books.open(home.path(), config());
    books.logIn({QStringLiteral("admin"), QStringLiteral("超级管理员"), true});
    nameCompany(books.db(), QStringLiteral("服务器商贸"));

    test::TempDir backups;
    const Outcome backedUp = BackupService(books).backup(backups.path());
    ASSERT_TRUE(backedUp.ok()) << backedUp.message.toStdString();
    const QString archive = QDir(backups.path()).filePath(BackupService::ArchiveName);

    test::TempDir folder;
    ASSERT_TRUE(DataFolder::create(folder.path(), Config(folder.path())).ok());
    ASSERT_TRUE(RestoreService(folder.path(), Config(folder.path())).restore(archive).ok());
    Books fileBooks;
    fileBooks.open(folder.path(), Config(folder.path()));
    EXPECT_FALSE(fileBooks.onServer());
    EXPECT_EQ(companyOf(fileBooks.db()), QStringLiteral("服务器商贸"));

    nameCompany(fileBooks.db(), QStringLiteral("本机商贸"));
    test::TempDir fileBackups;
    ASSERT_TRUE(BackupService(fileBooks).backup(fileBackups.path()).ok());
    const QString fileArchive = QDir(fileBackups.path()).filePath(BackupService::ArchiveName);

    auto other = std::make_unique<Books>();
    other->open(home.path(), config());
    other->logIn({QStringLiteral("00013"), QStringLiteral("王芳"), false});
    const Outcome refused = RestoreService::run(books, fileArchive, agreeing());
    EXPECT_TRUE(refused.message.contains(QStringLiteral("王芳(00013)"))) << refused.message.toStdString();
    EXPECT_EQ(companyOf(books.db()), QStringLiteral("服务器商贸"));
    other.reset();

    const Outcome restored = RestoreService::run(books, fileArchive, agreeing());
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString() << restored.detail.toStdString();
    EXPECT_EQ(companyOf(books.db()), QStringLiteral("本机商贸"));
    EXPECT_TRUE(books.layoutNotice().isEmpty());
    Books back;
    back.open(home.path(), config());
    EXPECT_EQ(companyOf(back.db()), QStringLiteral("本机商贸"));
    Database plain(std::make_unique<PostgresDatabase>(server->url()));
    EXPECT_FALSE(plain.scalar(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname='ledgora_restoring'"))
                     .isValid());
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

#include "db/Database.h"
#include "db/Transaction.h"
#include "support/FileModes.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

TEST_F(DatabaseTest, CopiesATableWithItsColumnsAndRows) {
    db->exec(QStringLiteral("INSERT INTO t(名称, 金额) VALUES(?, ?), (?, ?)"),
             {QStringLiteral("现金"), 100, QStringLiteral("银行"), 250});
    const QString copy = QStringLiteral("customer_yjxsybb_2008-3-1#2008-3-31");
    db->copyTable(QStringLiteral("t"), copy);
    db->exec(QStringLiteral("DELETE FROM t WHERE 金额=100"));

    EXPECT_EQ(db->columns(copy), QStringList({"id", "名称", "金额"}));
    const auto rows = db->rows(
        QStringLiteral("SELECT 名称, 金额 FROM %1 ORDER BY id").arg(Database::quoteIdentifier(copy)));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(QStringLiteral("名称")).toString(), QStringLiteral("现金"));
    EXPECT_EQ(rows[1].value(QStringLiteral("金额")).toLongLong(), 250);
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(db->copyTable(QStringLiteral("t"), copy), DbError);
}

TEST_F(DatabaseTest, DescribesColumnsWithTheTypesTheyWereDeclaredWith) {
    db->execScript(QStringLiteral("CREATE TABLE \"x y\" (\"金额\" MONEY, d DATE, n)"));
    std::vector<std::pair<QString, QString>> described;
    for (const TableColumn &column : db->columnTypes(QStringLiteral("x y")))
        described.emplace_back(column.name, column.declaredType);
    const std::vector<std::pair<QString, QString>> expected = {{"金额", "MONEY"}, {"d", "DATE"}, {"n", ""}};
    EXPECT_EQ(described, expected);
    EXPECT_TRUE(db->columnTypes(QStringLiteral("missing")).empty());
    EXPECT_EQ(db->tables(), QStringList({"t", "x y"}));
}

// Tables without a key column keep the order their rows were added in, and a row can be found again.
TEST_F(DatabaseTest, RowKeyOrdersByInsertionAndNamesARow) {
    db->execScript(QStringLiteral("CREATE TABLE u (a TEXT)"));
    for (const char *text : {"b", "a", "c"})
        db->exec(QStringLiteral("INSERT INTO u(a) VALUES(?)"), {QString::fromLatin1(text)});
    const QString key = db->rowKey();
    const QVariant second = db->scalar(QStringLiteral("SELECT %1 FROM u WHERE a='a'").arg(key));
    EXPECT_EQ(db->exec(QStringLiteral("UPDATE u SET a='x' WHERE %1=?").arg(key), {second}), 1);
    QStringList order;
    for (const QVariantMap &row : db->rows(QStringLiteral("SELECT a FROM u ORDER BY %1").arg(key)))
        order << row.value(QStringLiteral("a")).toString();
    EXPECT_EQ(order, QStringList({"b", "x", "c"}));
}

namespace {

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Books of several pages, closed again.
QByteArray makeBooks(const QString &path) {
    {
        Database db(path, Key, Database::Mode::Create);
        db.execScript(QStringLiteral("CREATE TABLE t (a BLOB)"));
        Transaction tx(db);
        for (int i = 0; i < 400; ++i)
            db.exec(QStringLiteral("INSERT INTO t(a) VALUES(randomblob(200))"));
        tx.commit();
    }
    return bytesOf(path);
}

// Opening must fail with `message`, leaving the file as it was and no journal files beside it.
void expectRefused(const QString &path, const QString &message, const char *name) {
    const QByteArray before = bytesOf(path);
    try {
        Database db(path, Key);
        ADD_FAILURE() << name << ": opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), message) << name << ": " << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("SELECT"))) << name;
    }
    EXPECT_EQ(bytesOf(path), before) << name;
    EXPECT_EQ(QFileInfo(path).size(), before.size()) << name;
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << name;
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm"))) << name;
}

} // namespace

TEST(DatabaseOpen, EmptyCutShortOrForeignFilesAreRefusedAndLeftAlone) {
    test::TempDir dir;
    const QByteArray books = makeBooks(dir.filePath(QStringLiteral("good.dat")));
    ASSERT_GT(books.size(), 8 * 4096);
    QByteArray plain("SQLite format 3", 16);
    plain.append(QByteArray(4096 - plain.size(), '\0'));
    struct Case {
        const char *name;
        QByteArray bytes;
        bool damaged; // else: the wrong-key message (a garbled first page looks like another key)
    };
    const Case cases[] = {
        {"empty", QByteArray(), true},
        {"a few bytes", books.left(100), true},
        {"cut at a page", books.left(4 * 4096), true},
        {"an unencrypted database", plain, true},
        {"garbage", QByteArray(3 * 4096, 'x'), false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("data.dat"));
        writeBytes(path, c.bytes);
        expectRefused(path, c.damaged ? Database::damagedMessage(path) : Database::WrongKeyMessage, c.name);
    }
    EXPECT_EQ(Database::damagedMessage(dir.filePath(QStringLiteral("data.dat"))),
              QStringLiteral(
                  "数据文件data.dat已损坏，或不是本程序的数据文件。请恢复备份数据或者请求技术支持协助。"));
}

TEST(DatabaseOpen, DamageFoundLaterIsReportedWithoutStatementText) {
    test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("data.dat"));
    QByteArray bytes = makeBooks(path);
    bytes.replace(bytes.size() / 2, 64, QByteArray(64, 'x'));
    writeBytes(path, bytes);
    {
        Database db(path, Key);
        try {
            db.scalar(QStringLiteral("SELECT count(length(a)) FROM t"));
            FAIL() << "read a garbled page";
        } catch (const DbError &e) {
            EXPECT_EQ(e.message(), Database::damagedMessage(path));
            EXPECT_TRUE(e.detail().contains(QStringLiteral("SELECT count(length(a)) FROM t")));
        }
    }
    EXPECT_EQ(bytesOf(path), bytes);
}

TEST(DatabaseOpen, ReadOnlyFileOrFolderIsRefusedWithoutJournalFiles) {
    test::TempDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    QDir().mkdir(folder);
    const QString path = folder + QStringLiteral("/data.dat");
    makeBooks(path);
    const QString message =
        QStringLiteral("数据文件data.dat是只读的，无法使用帐套。请检查该文件及其所在文件夹的权限。");
    EXPECT_EQ(Database::readOnlyMessage(path), message);

    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    expectRefused(path, message, "read-only file");
    expectRefused(path, message, "read-only file, second time");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    expectRefused(path, message, "read-only folder");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_NO_THROW(Database(path, Key));
}

TEST_F(DatabaseTest, EngineErrorsSpeakTheProgramsWordsAndKeepTheEnginesForTheLog) {
    const QString sql = QStringLiteral("INSERT INTO missing_table(名称) VALUES(?)");
    try {
        db->exec(sql, {QStringLiteral("x")});
        FAIL();
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << e.message().toStdString();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("no such table: missing_table")));
        EXPECT_TRUE(e.detail().contains(sql));
    }
}

TEST(DatabaseCreate, NewBooksAreForTheOwnerOnly) {
    test::UsualUmask umask;
    test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("new.dat"));
    Database db(path, Key, Database::Mode::Create);
    db.execScript(QStringLiteral("CREATE TABLE t (a TEXT)"));
    EXPECT_EQ(test::modeOf(path), 0600);
    EXPECT_EQ(test::modeOf(path + QStringLiteral("-wal")), 0600);
}

#include "db/Database.h"
#include "db/EngineFactory.h"
#include "db/postgres/PostgresDatabase.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "support/TestServer.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

class EngineFactoryTest : public ::testing::Test {
protected:
    test::TempDir home;
    QByteArray savedUrl = qgetenv("LEDGORA_DATABASE_URL");

    void SetUp() override { qunsetenv("LEDGORA_DATABASE_URL"); }
    void TearDown() override {
        if (savedUrl.isNull())
            qunsetenv("LEDGORA_DATABASE_URL");
        else
            qputenv("LEDGORA_DATABASE_URL", savedUrl);
    }
    // Written as a person writes the file: values unquoted.
    void configure(const QByteArray &lines) {
        QFile conf(home.filePath(QStringLiteral("ledgora.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("[database]\n" + lines);
    }
};

} // namespace

TEST_F(EngineFactoryTest, WithoutAServerTheBooksAreTheFile) {
    const Config config(home.path());
    EXPECT_FALSE(EngineFactory::onServer(config));
    EXPECT_TRUE(config.databaseUrl().isEmpty());
    const QString file = home.filePath(QStringLiteral("data.dat"));
    const auto engine = EngineFactory::open(config, file, Database::Mode::Create);
    EXPECT_EQ(engine->path(), file);
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(EngineFactoryTest, TheConfiguredServerIsUsed_TheEnvironmentComesFirst) {
    configure("url = postgresql://clerk@127.0.0.1:1,127.0.0.1:2/books\npassword = Conf,Pw-73\n");
    {
        const Config config(home.path());
        EXPECT_TRUE(EngineFactory::onServer(config));
        EXPECT_EQ(config.databaseUrl(), QStringLiteral("postgresql://clerk@127.0.0.1:1,127.0.0.1:2/books"));
        EXPECT_EQ(config.databasePassword(), QStringLiteral("Conf,Pw-73"));
    }
    qputenv("LEDGORA_DATABASE_URL", "host=127.0.0.1 port=1 dbname=other");
    const Config config(home.path());
    EXPECT_EQ(config.databaseUrl(), QStringLiteral("host=127.0.0.1 port=1 dbname=other"));
    const QString file = home.filePath(QStringLiteral("data.dat"));
    try {
        EngineFactory::open(config, file, Database::Mode::Create);
        FAIL() << "connected to nothing";
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), PostgresDatabase::CannotConnectText.arg(config.databaseUrl()));
        EXPECT_FALSE(e.detail().contains(QStringLiteral("Conf,Pw-73")));
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(EngineFactoryTest, TheServerIsOpenedWithTheConfiguredPassword) {
    LEDGORA_NEED_TEST_SERVER();
    test::ServerDatabase server;
    Database owner(std::make_unique<PostgresDatabase>(server.url()));
    const QString role = QStringLiteral("clerk_") + server.name();
    const QString password = QStringLiteral("Pw,%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    owner.execScript(QStringLiteral("CREATE TABLE t (名称 text); CREATE ROLE %1 LOGIN PASSWORD '%2'; "
                                    "GRANT ALL ON t TO %1")
                         .arg(role, password));
    QUrl url(server.url());
    url.setUserName(role);
    configure("url = " + url.toString().toUtf8() + "\npassword = " + password.toUtf8() + "\n");

    Database books(EngineFactory::open(Config(home.path()), home.filePath(QStringLiteral("data.dat"))));
    books.exec(QStringLiteral("INSERT INTO t VALUES(?)"), {QStringLiteral("现金")});
    EXPECT_EQ(owner.scalar(QStringLiteral("SELECT 名称 FROM t")).toString(), QStringLiteral("现金"));
    EXPECT_EQ(books.path(), url.toString());
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("data.dat"))));
}

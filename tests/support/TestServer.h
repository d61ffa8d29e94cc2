#pragma once

#include "db/postgres/PostgresDatabase.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

namespace ledgora::test {

// The private PostgreSQL server of the test run, which scripts/with-test-server starts (`make test` runs
// the suites through it): its maintenance database, without a password (libpq finds that in PGPASSFILE).
class TestServer {
public:
    static QString url() { return qEnvironmentVariable("LEDGORA_TEST_DATABASE_URL"); }
    // `make test` says so: there a missing server fails the tests that need one instead of skipping them.
    static bool required() {
        return qEnvironmentVariable("LEDGORA_TEST_SERVER") == QLatin1String("required");
    }

    // The URL of another database on the same server.
    static QString urlOf(const QString &database) { return PostgresDatabase::withDatabase(url(), database); }
};

// A database of its own on the test server for one test, dropped at the test's end: tests running side by
// side share neither tables nor the books' write lock.
class ServerDatabase {
public:
    ServerDatabase()
        : m_admin(TestServer::url()), m_name(QStringLiteral("ledgora_t%1_%2")
                                                 .arg(QCoreApplication::applicationPid())
                                                 .arg(QRandomGenerator::global()->generate64(), 0, 36)) {
        m_admin.execScript(QStringLiteral("CREATE DATABASE ") + m_name);
    }
    ~ServerDatabase() {
        try {
            m_admin.execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
        } catch (const DbError &) {
            // The test server is thrown away at the end of the run anyway.
        }
    }
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    QString name() const { return m_name; }
    QString url() const { return TestServer::urlOf(m_name); }
    // A connection to the maintenance database, as the server's superuser.
    PostgresDatabase &admin() { return m_admin; }

private:
    PostgresDatabase m_admin;
    QString m_name;
};

} // namespace ledgora::test

// First in a test (or its SetUp) that needs the test server: without one the test is skipped when run by
// hand, and fails under `make test`, which always runs the suites beside a server.
#define LEDGORA_NEED_TEST_SERVER()                                                                           \
    do {                                                                                                     \
        if (::ledgora::test::TestServer::url().isEmpty()) {                                                  \
            if (::ledgora::test::TestServer::required())                                                     \
                FAIL() << "no PostgreSQL test server: LEDGORA_TEST_DATABASE_URL is not set although "        \
                          "make test asks for one (scripts/with-test-server starts it)";                     \
            GTEST_SKIP() << "no PostgreSQL test server (LEDGORA_TEST_DATABASE_URL): run make test, or the "  \
                            "tests through scripts/with-test-server BUILD_DIR COMMAND";                      \
        }                                                                                                    \
    } while (false)

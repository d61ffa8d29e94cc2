#pragma once

#include "db/DatabaseEngine.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace ledgora::test {

// A scratch folder removed at the end of the test.
class TempDir {
public:
    TempDir() : m_dir(QDir::tempPath() + QStringLiteral("/ledgora-test-XXXXXX")) {}
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

class ServerDatabase;

// Whether this run keeps the books of every TestHome on the test server (LEDGORA_TEST_ENGINE=server):
// the same tests then run against the server engine.
bool booksOnServer();

// A program folder laid out the way `--create-data` lays it out, made once per test binary
// and copied for each test (creating the encrypted template each time would be slow). When the run
// keeps books on the server, the folder holds no book files: its ledgora.conf names fresh books in a
// database of the test's own, dropped with the folder.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Names the server database `url` in the folder's ledgora.conf (the books on a server).
    static void nameServer(const QString &home, const QString &url);

private:
    TempDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
};

// The main books of the folder as a program opens them: the file, or the server database that its
// ledgora.conf names.
std::unique_ptr<DatabaseEngine> booksEngine(const TestHome &home);

} // namespace ledgora::test

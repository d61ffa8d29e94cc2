/*
 * Prepares program folders for tests. masterHome builds one folder per process with
 * DataFolder::create, and each TestHome copies it into its own temporary folder. When
 * LEDGORA_TEST_ENGINE is "server", the constructor goes further. It deletes the two book files,
 * creates a private server database, writes its URL into ledgora.conf and initialises fresh books
 * there. A global test environment checks for a test server before any test runs. booksEngine
 * opens whichever books the folder's configuration names.
 */
#include "TestHome.h"

#include "TestServer.h"
#include "books/DataFolder.h"
#include "db/EngineFactory.h"
#include "platform/Config.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <stdexcept>

namespace ledgora::test {

namespace {
const QString &masterHome() {
    static TempDir master;
    static bool made = false;
    if (!made) {
        const auto result = DataFolder::create(master.path(), Config());
        if (!result.ok())
            throw std::runtime_error(result.message.toStdString());
        // made is set only after a successful create, so a failure throws again on the next call
        // instead of handing out a half-made folder.
        made = true;
    }
    static const QString path = master.path();
    return path;
}

void copyTree(const QString &from, const QString &to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The source keeps its path below `from`. For example, /m/data/data.dat under /m becomes
        // `to` + "/data/data.dat".
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}

// A run on server books without a test server skips everything (fails under `make test`).
class ServerEngineCheck : public ::testing::Environment {
public:
    void SetUp() override {
        if (booksOnServer())
            LEDGORA_NEED_TEST_SERVER();
    }
};
// Registering through a namespace-scope initializer adds the check before main() runs any test.
[[maybe_unused]] ::testing::Environment *const serverEngineCheck =
    ::testing::AddGlobalTestEnvironment(new ServerEngineCheck);
} // namespace

bool booksOnServer() {
    // Any other value, or none at all, keeps the books in files.
    return qEnvironmentVariable("LEDGORA_TEST_ENGINE") == QLatin1String("server");
}

void TestHome::nameServer(const QString &home, const QString &url) {
    QSettings conf(QDir(home).filePath(QStringLiteral("ledgora.conf")), QSettings::IniFormat);
    conf.setValue(QStringLiteral("database/url"), url);
    // sync() writes the file now, so the Config read a few lines later sees the URL.
    conf.sync();
}

TestHome::TestHome() {
    copyTree(masterHome(), m_dir.path());
    if (!booksOnServer())
        return;
    // The member keeps the database alive as long as the folder; it is dropped when the TestHome
    // is destroyed.
    m_server = std::make_unique<ServerDatabase>();
    const QDir data(m_dir.filePath(QStringLiteral("data")));
    QFile::remove(data.filePath(QStringLiteral("data.dat")));
    QFile::remove(data.filePath(QStringLiteral("sdata.dat")));
    nameServer(m_dir.path(), m_server->url());
    const auto made = DataFolder::initServer(Config(m_dir.path()));
    if (!made.ok())
        throw std::runtime_error((made.message + made.detail).toStdString());
}

TestHome::~TestHome() = default;

std::unique_ptr<DatabaseEngine> booksEngine(const TestHome &home) {
    return EngineFactory::open(Config(home.path()), home.filePath(QStringLiteral("data/data.dat")));
}

} // namespace ledgora::test

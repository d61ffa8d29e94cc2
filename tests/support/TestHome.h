#pragma once

#include <QString>
#include <QTemporaryDir>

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

// A program folder laid out the way `--create-data` lays it out, made once per test binary
// and copied for each test (creating the encrypted template each time would be slow).
class TestHome {
public:
    TestHome();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    TempDir m_dir;
};

} // namespace ledgora::test

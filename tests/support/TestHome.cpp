#include "TestHome.h"

#include "books/DataFolder.h"
#include "platform/Config.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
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
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(source, target);
    }
}
} // namespace

TestHome::TestHome() {
    copyTree(masterHome(), m_dir.path());
}

} // namespace ledgora::test

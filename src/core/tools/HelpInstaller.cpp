/*
 * Walks the help resources and copies each missing page into the help folder, making the folders
 * as it goes.
 */
#include "HelpInstaller.h"

#include "platform/Resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ledgora {

bool installHelp(const QString &home) {
    // Registers the packed resources so that ":/help" can be listed.
    initResources();
    const QString root = QStringLiteral(":/help");
    const QDir target(QDir(home).filePath(QStringLiteral("help")));
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The path inside the resource tree is kept: ":/help/img/a.png" goes to help/img/a.png.
        const QString destination = target.filePath(source.mid(root.size() + 1));
        // An existing page is never overwritten, even when the packed page differs.
        if (QFileInfo::exists(destination))
            continue;
        QDir().mkpath(QFileInfo(destination).absolutePath());
        // Copies of resources are read-only; the user may want to edit or replace the pages.
        if (QFile::copy(source, destination))
            QFile::setPermissions(destination,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // The result depends only on index.html being there, not on every copy having succeeded.
    return QFileInfo::exists(target.filePath(QStringLiteral("index.html")));
}

} // namespace ledgora

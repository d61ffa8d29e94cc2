/*
 * Unpacks the interface archive into a private temporary folder with a freshly drawn name, reads
 * the style sheet, the logo and the picture list into memory, and removes the folder when unpack
 * returns or throws. The picture list is itself a zip held in memory, whose entries are keyed by
 * the number in their base names. The folder name is drawn against the folders that already exist,
 * and creation retries when another process takes the same name first.
 */
#include "InterfaceArchive.h"

#include "ZipArchive.h"
#include "platform/PrivateFiles.h"
#include "platform/RandomCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ledgora {

QString InterfaceArchive::drawFolderName(const QString &tempRoot) {
    const QDir root(tempRoot);
    return RandomCode::draw(QStringLiteral("nuvex"), 10,
                            [&](const QString &name) { return QFileInfo::exists(root.filePath(name)); });
}

QMap<int, QByteArray> InterfaceArchive::readPictureList(const QByteArray &bytes) {
    QMap<int, QByteArray> out;
    for (const ZipArchive::Entry &entry : ZipArchive::readAllFromMemory(bytes, QString())) {
        bool ok = false;
        // completeBaseName of "07.png" is "07", which toInt reads as 7. Entries whose names are
        // not numbers are skipped, and a repeated index keeps the later entry.
        const int index = QFileInfo(entry.name).completeBaseName().toInt(&ok);
        if (ok)
            out.insert(index, entry.data);
    }
    return out;
}

QString InterfaceArchive::makeTempFolder(const QString &tempRoot) {
    QDir().mkpath(tempRoot);
    // Made private (0700) in one step; a name taken meanwhile by someone else is drawn again.
    for (int attempt = 0;; ++attempt) {
        const QString folder = QDir(tempRoot).filePath(drawFolderName(tempRoot));
        if (PrivateFiles::makeFolder(folder))
            return folder;
        // A failure that leaves no folder of that name is not a name clash, so it throws at once.
        // A clash is drawn again until the hundred-and-first try.
        if (!QFileInfo::exists(folder) || attempt >= 100)
            throw ArchiveError(QStringLiteral("无法创建临时文件夹：%1").arg(folder));
    }
}

InterfacePack InterfaceArchive::unpack(const QString &archivePath, const QString &password,
                                       const QString &tempRoot) {
    const QString folder = makeTempFolder(tempRoot.isEmpty() ? QDir::tempPath() : tempRoot);
    // The destructor runs on every way out of unpack, so the extracted files are removed even when
    // extraction or a missing file throws.
    struct Cleanup {
        QString path;
        ~Cleanup() { QDir(path).removeRecursively(); }
    } cleanup{folder};

    ZipArchive::extractAll(archivePath, password, folder);
    auto readFile = [&](const QString &name) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw ArchiveError(QStringLiteral("界面文件不完整，缺少 %1").arg(name));
        return file.readAll();
    };
    InterfacePack pack;
    pack.styleSheet = QString::fromUtf8(readFile(QStringLiteral("skin.qss")));
    pack.logo = readFile(QStringLiteral("nuvexlogo2007.bmp"));
    pack.pictures = readPictureList(readFile(QStringLiteral("misc.rez")));
    return pack;
}

} // namespace ledgora

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace ledgora {

// The interface archive: the skin, the logo picture and the shortcut buttons' picture list.
struct InterfacePack {
    QString styleSheet;
    QByteArray logo;                // nuvexlogo2007.bmp
    QMap<int, QByteArray> pictures; // picture list by index
};

class InterfaceArchive {
public:
    // Extracts the archive into a fresh private folder "nuvex" + ten digits (0-8) of `tempRoot`, drawn again
    // while a folder of that name exists, reads what the program needs into memory and removes the
    // folder again, also on failure. Throws ArchiveError.
    static InterfacePack unpack(const QString &archivePath, const QString &password,
                                const QString &tempRoot = QString());
    static QString drawFolderName(const QString &tempRoot);
    // Makes the folder "nuvex" + ten digits below `tempRoot`, readable by its owner only (0700).
    static QString makeTempFolder(const QString &tempRoot);
    // The picture list (a zip of "NN.png" entries) by index.
    static QMap<int, QByteArray> readPictureList(const QByteArray &bytes);
};

} // namespace ledgora

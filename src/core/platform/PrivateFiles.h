#pragma once

#include <QFileDevice>
#include <QString>

namespace ledgora {

// The books, their archives and the program's scratch folders are for the owner's eyes only:
// files 0600, folders 0700, whatever the umask of the process.
class PrivateFiles {
public:
    static constexpr QFileDevice::Permissions FileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions FolderMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    // Makes one new folder 0700; false when the name is taken or the folder cannot be made.
    static bool makeFolder(const QString &path);
    // Makes a new empty file 0600; false when the name is taken or the file cannot be made.
    static bool makeFile(const QString &path);
    // Narrows an existing file to 0600 or an existing folder to 0700.
    static bool makePrivate(const QString &path);
};

} // namespace ledgora

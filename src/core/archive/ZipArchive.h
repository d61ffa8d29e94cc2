#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace ledgora {

class ArchiveError : public std::runtime_error {
public:
    explicit ArchiveError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The disk cannot take what an archive would extract.
class ArchiveSpaceError : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

// Password-protected zip archives (WinZip AES-256 entries; an empty password writes plain entries).
class ZipArchive {
public:
    struct Entry {
        QString name;
        QByteArray data;
    };

    // Writes the archive under a temporary name beside `path` and renames it into place,
    // so a failure never leaves a truncated archive. Level 0 stores, 1..9 deflates.
    static void write(const QString &path, const QList<Entry> &entries, const QString &password,
                      int level = 6);
    // Adds files from disk: each pair is (name in the archive, file path).
    static void writeFiles(const QString &path, const QList<std::pair<QString, QString>> &files,
                           const QString &password, int level = 6);

    // A file from disk; `compress` false stores it (data that deflate cannot shrink, such as the books).
    struct FileEntry {
        QString name;
        QString file;
        bool compress = true;
    };
    // Called with the share of the archive written so far, 0.0 to 1.0.
    using Progress = std::function<void(double)>;
    static void writeFiles(const QString &path, const QList<FileEntry> &files, const QString &password,
                           int level, const Progress &progress);

    // The entry names, read from the central directory (no entry is decrypted).
    static QStringList names(const QString &path);

    static QList<Entry> readAll(const QString &path, const QString &password);
    static QList<Entry> readAllFromMemory(const QByteArray &bytes, const QString &password);
    static QByteArray read(const QString &path, const QString &password, const QString &name);

    // Whether the file begins as a zip archive does.
    static bool looksLikeZip(const QString &path);

    // Extracts every entry below `targetDir`, overwriting; folders are made 0700, files 0600. Entries
    // with absolute paths, ".." or links are refused before anything is written, and so is an archive
    // whose entries need more than the disk's free space (ArchiveSpaceError).
    // `unchecked`, when given, takes AES entries written without a CRC (7-Zip's) whose last check the
    // zip library cannot make: their files are listed there for the caller to check their contents.
    // Without it such entries are refused as damaged.
    static QStringList extractAll(const QString &path, const QString &password, const QString &targetDir,
                                  QStringList *unchecked = nullptr);

    static bool isSafeEntryName(const QString &name);

    // How many bytes the disk holding a folder can still take; tests replace it to fill a disk.
    using FreeSpace = std::function<qint64(const QString &folder)>;
    static void setFreeSpace(FreeSpace probe);
};

} // namespace ledgora

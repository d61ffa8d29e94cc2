#pragma once

#include "db/Outcome.h"

#include <QString>
#include <functional>

namespace ledgora {

class Books;

// The backup of the program's data folder: every file under data/ in one password-protected archive
// `backup.bak`, the books taken as a consistent copy while they stay open. Server books go into the
// archive as the encrypted file, from one snapshot taken while the other seats go on posting.
class BackupService {
public:
    static const QString ArchiveName;
    static const QString InvalidFolderMessage;
    static const QString ConfirmQuestion;
    static const QString DoneMessage;

    // Called with the percentage written so far.
    using Progress = std::function<void(int)>;
    // Another folder when the one to write into cannot be used; empty to give up.
    using FolderChooser = std::function<QString()>;

    // The archive password is the books' configured one.
    explicit BackupService(Books &books);

    // The stored backup folder with its trailing separator; empty when none is stored. Throws DbError.
    QString storedFolder() const;
    static bool folderUsable(const QString &folder);
    static QString withSeparator(const QString &folder);

    // The backup as the windows and ledgora-cli run it: into `folder`, or the stored folder when it is
    // empty; a folder that cannot be used is replaced by the chooser's (none, or an empty choice: the
    // backup is declined at InvalidFolderMessage), then backup().
    Outcome run(const QString &folder, const FolderChooser &choose = {}, const Progress &progress = {});

    // Writes `<folder>backup.bak` under a temporary name and renames it over the previous backup only
    // when it is complete and reads back; then stores the folder. A refusal carries the reason, and
    // the previous backup stays as it was.
    Outcome backup(const QString &folder, const Progress &progress = {});

private:
    // Server books: one consistent snapshot copied into the encrypted file of a data folder, archived with
    // this folder's skin and calendar, so that it restores like a file backup.
    Outcome backupServer(const QString &target, const Progress &progress);

    Books &m_books;
    QString m_password;
};

} // namespace ledgora

#pragma once

#include "db/Outcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace ledgora {

class Books;
class Config;

// Puts the data folder back from a backup archive. Nothing under data/ changes until every entry was
// extracted into a staging folder beside it and the extracted books opened; the old folder is then
// kept as data.before-restore until the restored books have been opened at the next start.
class RestoreService {
public:
    static const QString NoFileMessage;
    static const QString FileMissingMessage;
    static const QString VersionMessage;
    static const QString DamagedMessage;
    static const QString ConfirmQuestion;
    static const QString DoneMessage;
    static const QString BooksVersion;

    // `home`: the program folder whose data/ is replaced.
    RestoreService(const QString &home, const Config &config);

    // The archive's date as "数据备份日期：" shows it; invalid when the file does not exist.
    static QDateTime archiveDate(const QString &path);

    // The checks before the question: a path given, the file there, and books of this version inside
    // that open with the configured key. Refusals carry the program's message; nothing is changed.
    Outcome check(const QString &archive) const;

    // Replaces data/ with the archive's; an archive that cannot be extracted whole is refused with
    // DamagedMessage, books of another version with VersionMessage. The books, when given, are closed first
    // and opened again on the restored folder (on the old one again when anything fails).
    Outcome restore(const QString &archive, Books *books = nullptr);

    // Removes the old folder kept by the last restore; called once the restored books opened.
    static void dropPreviousData(const QString &home);

private:
    // Extracts the archive into `into` and checks the books there; `unreadable` is the refusal for an
    // archive that cannot be extracted.
    Outcome extractChecked(const QString &archive, const QString &into, const QString &unreadable) const;
    Outcome swapIn(const QString &staging);

    QString m_home;
    QString m_password;
    QByteArray m_key;
};

} // namespace ledgora

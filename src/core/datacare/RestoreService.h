#pragma once

#include "books/Asker.h"
#include "db/Outcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

namespace ledgora {

class Books;
class Config;

// Puts the data folder back from a backup archive. Nothing under data/ changes until every entry was
// extracted into a staging folder beside it (data.restoring) and the staged folder was checked as the
// program will use it; data/ is then swapped by two renames, and the old folder kept as
// data.before-restore until the restored books have been opened at the next start. A run cut short
// anywhere is finished or undone by recover() at the next start of either program.
class RestoreService {
public:
    static const QString NoFileMessage;
    static const QString FileMissingMessage;
    static const QString VersionMessage;
    static const QString DamagedMessage;
    static const QString NotBackupMessage;
    static const QString NoSpaceMessage;
    static const QString ConfirmQuestion;
    static const QString DoneMessage;
    static const QString BooksVersion;
    static const QString Operation; // "数据恢复", as the password question names it

    // `home`: the program folder whose data/ is replaced.
    RestoreService(const QString &home, const Config &config);

    // The archive's date as "数据备份日期：" shows it; invalid when the file does not exist.
    static QDateTime archiveDate(const QString &path);

    // The checks before the question: a path given, the file there, an archive of this program whose
    // folder holds every file the books need, the books of this version and opening with the
    // configured key. Refusals carry the program's message; nothing is changed.
    Outcome check(const QString &archive) const;

    // Replaces data/ with the archive's after the same checks. Needs the books alone: refused while
    // another process holds them. The books, when given, are this process's own hold on them; open
    // ones are closed first and opened again on the restored folder (on the old one when anything
    // fails, the old folder back in place).
    Outcome restore(const QString &archive, Books *books = nullptr);

    // The restore as the window and ledgora-cli run it, into the folder `books` hold (open, or held
    // alone at the restricted start): refused while another process holds them, then check(),
    // ConfirmQuestion, the user's password when there are open books to ask it of, and restore().
    // `started` is told when the work begins.
    static Outcome run(Books &books, const QString &archive, const Asker &ask,
                       const std::function<void()> &started = {});

    // Finishes or undoes a restore that was cut short and removes what a killed run left behind.
    // Does nothing while another process holds the books.
    static void recover(const QString &home);

    // Removes the old folder kept by the last restore; called once the restored books opened.
    static void dropPreviousData(const QString &home);

    // The points a restore passes; tests stop a run at each to prove that recover() puts it right.
    enum class Step { Extracted, Marked, OldAside, NewIn };
    static void setStepHook(std::function<void(Step)> hook);

private:
    static Outcome archiveGiven(const QString &archive);
    // Extracts the archive into `into` and checks the data folder it holds.
    Outcome extractChecked(const QString &archive, const QString &into) const;
    Outcome checkFolder(const QString &dataDir) const;
    Outcome swapIn(const QString &staging, Books *books);
    // Server books: the archive's books loaded beside the books' tables and put in their place in one
    // transaction of the server's; a failure leaves the books as they were. Needs the books alone.
    Outcome restoreOntoServer(const QString &archive, Books &books);

    QString m_home;
    QString m_password;
    QString m_interfacePassword;
    QByteArray m_key;
};

} // namespace ledgora

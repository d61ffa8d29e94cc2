#pragma once

#include "books/Asker.h"
#include "db/Outcome.h"

#include <QString>

namespace ledgora {

class Books;
class Database;

// Empties the books back to their state before the opening balances, keeping what the user ticked.
// Everything runs in one transaction: a failure leaves the books exactly as they were.
class SystemRebuild {
public:
    struct Keep {
        bool partners = false;
        bool staff = false;
        bool categories = false;
    };

    static const QString ConfirmQuestion;
    static const QString DoneMessage;
    static const QString Operation; // "系统重建", as the password question names it

    // The rebuild as the window and ledgora-cli run it: refused while another process holds the books,
    // then ConfirmQuestion, the user's password, and run() with the configured default password of the
    // super user.
    static Outcome rebuild(Books &books, const Keep &keep, const Asker &ask);

    // `adminPasswordHash`: the stored form of the super user's default password. Throws DbError.
    static void run(Database &db, const Keep &keep, const QString &adminPasswordHash);
    // The same on the open books, which it needs alone: refused while another process holds them.
    static Outcome run(Books &books, const Keep &keep, const QString &adminPasswordHash);
};

} // namespace ledgora

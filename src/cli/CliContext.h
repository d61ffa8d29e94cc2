#pragma once

#include "books/Books.h"

#include <QString>
#include <optional>

namespace ledgora::cli {

// One run of the tool: who asks, and the books of the program folder once they are opened.
class CliContext {
public:
    // `password` absent: the configured default password of that user.
    CliContext(QString user, std::optional<QString> password);

    // The main database of the books: opens the books of the program folder and logs the user in
    // through the program's login; a failed login is a denied CliFailure carrying the login's message.
    Database &db();
    // The main database, once the logged-in user is known to hold `right` (a right column of `customer_qx`).
    Database &db(const QString &right);
    void require(const QString &right);
    // The whole open books (for operations that compact or reopen them), after the same checks.
    Books &openBooks(const QString &right) {
        db(right);
        return m_books;
    }
    // The books of the program folder held but not opened (there may be none to open).
    Books &heldBooks();
    // The password typed with --password; absent when the configured default was used.
    const std::optional<QString> &typedPassword() const { return m_password; }
    // The logged-in user; only after db().
    Session &session() { return m_books.session(); }

    // The text a command refused for want of a right shows.
    static QString missingRightText(const QString &right);

private:
    QString m_user;
    std::optional<QString> m_password;
    Books m_books;
    bool m_loggedIn = false;
};

} // namespace ledgora::cli

#pragma once

#include "UserRecord.h"

#include <QString>

namespace ledgora {

class Database;

// The logged-in user of the open books and what follows from it.
class Session {
public:
    // Makes the user the current one after a passed login.
    void begin(const UserRecord &user) { m_user = user; }
    // The current user's number and name changed in the staff list.
    void rename(const QString &number, const QString &name);
    const UserRecord &current() const { return m_user; }
    const QString &userNumber() const { return m_user.number; }
    const QString &userName() const { return m_user.name; }
    bool loggedIn() const { return !m_user.number.isEmpty(); }

    // Whether the current user holds the right (a column name of `customer_qx`). Throws DbError.
    bool can(Database &db, const QString &right) const;
    // The question asked before a logout.
    QString logoutQuestion() const;
    // The caption of the main window's user button: name + "(" + number + ")".
    QString userCaption() const;

private:
    UserRecord m_user;
};

} // namespace ledgora

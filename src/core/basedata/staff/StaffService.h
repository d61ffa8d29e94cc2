#pragma once

#include "StaffMember.h"
#include "db/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledgora {

class Database;
class Session;

// Staff members (`customer_members` rows with pro "member") and their rights rows in `customer_qx`.
// Every operation answers with the program's own message text and never shows anything itself.
class StaffService {
public:
    static constexpr int NumberLength = 5;

    struct Outcome : ledgora::Outcome {
        bool affectsCurrentUser = false; // the logged-in user's own record or rights changed
        bool done() const { return ok(); }
    };

    // `session`: the logged-in user, followed when its own record changes; without one no change
    // counts as the current user's.
    explicit StaffService(Database &db, Session *session = nullptr);

    // The staff members in table order; the super user is not among them.
    std::vector<StaffMember> members();
    std::optional<StaffMember> find(const QString &number);
    // Every user as "<number>-<name>" in table order, for the vouchers' handler lists.
    QStringList handlerTexts();

    // A fresh staff number of five digits from 0 to 8 that no user has.
    QString drawNumber();
    bool numberTaken(const QString &number);
    // The dialog's refusal, or an empty text; `previousNumber` is empty when adding.
    QString check(const StaffMember &member, const QString &previousNumber = QString());

    // Creates the member with the hash of `initialPassword` and a rights row without any right.
    Outcome add(const StaffMember &member, const QString &initialPassword);
    // The rights row follows a changed number; the password stays.
    Outcome change(const QString &previousNumber, const StaffMember &member);
    Outcome remove(const QString &number);

    // The right columns that this window ticks: every right but the super user's own.
    static const QStringList &tickableRights();
    QStringList grantedRights(const QString &number);
    Outcome setRight(const QString &number, const QString &right, bool granted);

    static QString deleteQuestion(const StaffMember &member);
    // Single-line values trimmed; the memo kept as typed.
    static StaffMember normalized(const StaffMember &member);

private:
    bool isMember(const QString &number);
    bool isCurrentUser(const QString &number) const;

    Database &m_db;
    Session *m_session;
};

} // namespace ledgora

#pragma once

#include "UserRecord.h"
#include "db/Outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ledgora {

class Database;

// The users' passwords: login, confirmation, change and unlock. Every operation answers with the
// program's own message text and never shows anything itself.
class UserService {
public:
    static constexpr int MaxPasswordLength = 12;

    enum class LoginOutcome { Passed, EmptyNumber, EmptyPassword, WrongCredentials, NoLoginRight };
    // Refused with the reason's message, or failed with the engine's.
    struct LoginResult : Outcome {
        LoginOutcome reason = LoginOutcome::Passed;
        bool countsAsFailure = false;
        UserRecord user; // set when passed
        bool passed() const { return ok(); }
    };

    enum class ChangeOutcome { Changed, EmptyOld, UserMissing, WrongOld, EmptyNew, TooLong, Mismatch };
    struct ChangeResult {
        ChangeOutcome outcome = ChangeOutcome::EmptyOld;
        QString message;
        bool changed() const { return outcome == ChangeOutcome::Changed; }
        // The current user's row is gone: the program cannot go on.
        bool endsProgram() const { return outcome == ChangeOutcome::UserMissing; }
    };

    using CheckResult = Outcome;

    explicit UserService(Database &db);

    // Every 职员编号 in table order, for the login's user box.
    QStringList userNumbers();

    // Checks a login; on a pass an older MD5 digest of the user is replaced by an Argon2id hash.
    // An engine failure comes back in the result.
    LoginResult login(const QString &number, const QString &password);
    // The current user's own password, before a dangerous operation.
    CheckResult confirmPassword(const QString &userNumber, const QString &password);
    ChangeResult changePassword(const QString &userNumber, const QString &oldPassword,
                                const QString &newPassword, const QString &confirmation);
    // Only the locked user's own password unlocks the screen.
    CheckResult unlock(const QString &lockedUser, const QString &password);

private:
    struct StoredUser {
        qint64 rowId = 0;
        UserRecord record;
        QString hash;
    };
    std::optional<StoredUser> find(const QString &number);
    LoginResult checkLogin(const QString &number, const QString &password);

    Database &m_db;
};

} // namespace ledgora

#pragma once

#include "money/Money.h"

#include <QString>
#include <QtGlobal>

namespace ledgora {

class Database;

// The two accounts that hold money, cash and bank deposits, each known by its fixed subject id. Code
// recognises them by that id alone; the names are what the account tree and the ledgers show.
struct MoneyAccount {
    enum class Id { Cash, Bank };

    Id id;
    qint64 subjectId;   // 24 cash, 25 bank deposits
    QString name;       // "现金", "银行存款": the account tree's root and the money ledgers' `类别`
    QString ledger;     // "customer_lsz_xj", "customer_lsz_bank"
    QString runningKey; // "yecash", "bankmoney": the balance every posting that moves the account writes
    QString openingKey; // "initcash", "initbankmoney": the balance before the books are in use

    static const MoneyAccount &of(Id id);
    static const MoneyAccount &cash() { return of(Id::Cash); }
    static const MoneyAccount &bank() { return of(Id::Bank); }
    // The account whose subject id a line or an account choice carries ("24", "25", compared as text);
    // nullptr for any other subject, so it moves no balance.
    static const MoneyAccount *bySubjectId(const QString &subjectId);

    // The running key once the books are in use (`createion` "1"), the opening key before.
    Money balance(Database &db) const;
};

} // namespace ledgora

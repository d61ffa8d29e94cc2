#pragma once

#include "books/CompanyDetails.h"
#include "money/Money.h"

#include <QString>

namespace ledgora {

class Database;

// The company details and the opening cash and bank balances of the books. The amounts may change
// only until the first voucher is posted (`createion` "1").
class OpeningBalances {
public:
    static const QString InUseMessage;
    static const QString NegativeMessage;

    struct Figures {
        CompanyDetails company;
        Money cash;
        Money bank;
        bool booksInUse = false;
    };

    explicit OpeningBalances(Database &db);

    Figures read();
    bool booksInUse();
    // "完成": the opening and the current balance of each account become the given amount, and the
    // company details are stored; all in one go. Answers the refusal, or "" when saved.
    QString finish(const CompanyDetails &company, const Money &cash, const Money &bank);
    // "关闭" and the close box: only the company details are stored.
    void saveCompany(const CompanyDetails &company);

private:
    Database &m_db;
};

} // namespace ledgora

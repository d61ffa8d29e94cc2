/*
 * Reads and stores the company details and the opening cash and bank balances. finish() refuses
 * once BookState reports the books in use or when an amount is negative. Otherwise it writes each
 * amount to both the opening and the running setting, together with the company details, under one
 * transaction. saveCompany() stores only the details, without those checks.
 */
#include "OpeningBalances.h"

#include "basedata/MoneyAccount.h"
#include "books/BookState.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"

namespace ledgora {

const QString OpeningBalances::InUseMessage = QStringLiteral("帐套已经正式使用，期初数据不允许修改");
const QString OpeningBalances::NegativeMessage = QStringLiteral("期初金额不能为负数");

OpeningBalances::OpeningBalances(Database &db) : m_db(db) {}

OpeningBalances::Figures OpeningBalances::read() {
    const SettingsStore settings(m_db);
    Figures figures;
    figures.company = CompanyDetails::read(m_db);
    // A missing or unreadable setting shows as a zero Money rather than failing the read.
    figures.cash = Money::fromSetting(settings.value(MoneyAccount::cash().openingKey)).value_or(Money());
    figures.bank = Money::fromSetting(settings.value(MoneyAccount::bank().openingKey)).value_or(Money());
    figures.booksInUse = BookState(m_db).inUse();
    return figures;
}

bool OpeningBalances::booksInUse() {
    return BookState(m_db).inUse();
}

QString OpeningBalances::finish(const CompanyDetails &company, const Money &cash, const Money &bank) {
    // The transaction is opened before the in-use check, so the check and the writes happen inside
    // one transaction. It is committed only on the success path.
    Transaction transaction(m_db);
    if (booksInUse())
        return InUseMessage;
    if (cash.isNegative() || bank.isNegative())
        return NegativeMessage;
    // The opening figure is also where the running balance starts.
    const std::pair<const MoneyAccount *, Money> balances[] = {{&MoneyAccount::cash(), cash},
                                                               {&MoneyAccount::bank(), bank}};
    // One UPDATE per account sets both the opening-key row and the running-key row to the same
    // fixed-format amount.
    for (const auto &[account, amount] : balances)
        m_db.exec(QStringLiteral("UPDATE setting SET restr=? WHERE setname=? OR setname=?"),
                  {amount.toFixed(), account->openingKey, account->runningKey});
    CompanyDetails::write(m_db, company);
    transaction.commit();
    return {};
}

// Unlike finish(), this stores the details even when the books are in use, and opens no
// transaction of its own.
void OpeningBalances::saveCompany(const CompanyDetails &company) {
    CompanyDetails::write(m_db, company);
}

} // namespace ledgora

#include "OpeningBalances.h"

#include "books/BookState.h"
#include "basedata/MoneyAccount.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"

namespace ledgora {

const QString OpeningBalances::InUseMessage = QStringLiteral("帐套已经正式使用，期初数据不允许修改");
const QString OpeningBalances::NegativeMessage = QStringLiteral("期初金额不能为负数");

namespace {
const QString NameKey = QStringLiteral("公司名称");
const QString PhoneKey = QStringLiteral("电话");
const QString AddressKey = QStringLiteral("地址");
} // namespace

OpeningBalances::OpeningBalances(Database &db) : m_db(db) {}

OpeningBalances::Figures OpeningBalances::read() {
    const auto company = [this](const QString &key) {
        return m_db.scalar(QStringLiteral("SELECT cval FROM customer_coinfo WHERE cname=? LIMIT 1"), {key})
            .toString();
    };
    const SettingsStore settings(m_db);
    Figures figures;
    figures.company = {company(NameKey), company(AddressKey), company(PhoneKey)};
    figures.cash = Money::fromSetting(settings.value(MoneyAccount::cash().openingKey)).value_or(Money());
    figures.bank = Money::fromSetting(settings.value(MoneyAccount::bank().openingKey)).value_or(Money());
    figures.booksInUse = BookState(m_db).inUse();
    return figures;
}

bool OpeningBalances::booksInUse() {
    return BookState(m_db).inUse();
}

QString OpeningBalances::finish(const Company &company, const Money &cash, const Money &bank) {
    Transaction transaction(m_db);
    if (booksInUse())
        return InUseMessage;
    if (cash.isNegative() || bank.isNegative())
        return NegativeMessage;
    // The opening figure is also where the running balance starts.
    const std::pair<const MoneyAccount *, Money> balances[] = {{&MoneyAccount::cash(), cash},
                                                               {&MoneyAccount::bank(), bank}};
    for (const auto &[account, amount] : balances)
        m_db.exec(QStringLiteral("UPDATE setting SET restr=? WHERE setname=? OR setname=?"),
                  {amount.toFixed(), account->openingKey, account->runningKey});
    writeCompany(company);
    transaction.commit();
    return {};
}

void OpeningBalances::saveCompany(const Company &company) {
    Transaction transaction(m_db);
    writeCompany(company);
    transaction.commit();
}

void OpeningBalances::writeCompany(const Company &company) {
    writeCompanyRow(NameKey, company.name);
    writeCompanyRow(PhoneKey, company.phone);
    writeCompanyRow(AddressKey, company.address);
}

void OpeningBalances::writeCompanyRow(const QString &key, const QString &value) {
    // Books whose company row went missing would otherwise drop the typed details without a word.
    if (m_db.exec(QStringLiteral("UPDATE customer_coinfo SET cval=? WHERE cname=?"), {value, key}) == 0)
        m_db.exec(QStringLiteral("INSERT INTO customer_coinfo(cname, cval) VALUES(?, ?)"), {key, value});
}

} // namespace ledgora

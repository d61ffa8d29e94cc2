/*
 * Implements the setup commands. init lays out the data folder and, for server books, prepares the
 * server. setting get and set read and change single settings keys. opening records the opening
 * cash and bank with the company details. setting set refuses the keys kept by the books before
 * opening them and accepts only keys the store already holds. It sends the two reminder limits
 * through the settings service, so they get the settings window's amount check.
 */
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "JsonOut.h"
#include "auth/Rights.h"
#include "books/DataFolder.h"
#include "db/Database.h"
#include "db/EngineFactory.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "db/postgres/PostgresDatabase.h"
#include "opening/OpeningBalances.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "settings/SystemSettingsService.h"

#include <QDir>
#include <QFileInfo>

namespace ledgora::cli::commands {

namespace {

// Keys that only the opening balances, the vouchers and the period closing may move; written by hand
// they would part the running balances from the ledgers.
const QStringList &booksKeys() {
    static const QStringList keys = {QStringLiteral("createion"),     QStringLiteral("opendate"),
                                     QStringLiteral("lastjc"),        QStringLiteral("jccount"),
                                     QStringLiteral("initcash"),      QStringLiteral("yecash"),
                                     QStringLiteral("initbankmoney"), QStringLiteral("bankmoney"),
                                     QStringLiteral("dbver"),         QStringLiteral("Free_Curver")};
    return keys;
}

// Only keys already present can be read or set, so a mistyped key is a usage failure rather than a
// new entry.
QString knownKey(Database &db, const QString &key) {
    if (!SettingsStore(db).contains(key))
        throw CliFailure::usage(QStringLiteral("setting: no settings key \"%1\"").arg(key));
    return key;
}

QJsonObject keyValue(const QString &key, const QString &value) {
    return {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}};
}

} // namespace

// init takes no context and opens no books; it works from the home folder and its config alone.
QJsonObject init(CliContext &, const QStringList &words) {
    CommandLine::parse(words, {}, 0, 0);
    const QString home = AppPaths::home();
    const Config config(home);
    // For local books the data folder is the whole setup, and the answer names only the home
    // folder.
    if (!EngineFactory::onServer(config)) {
        throwUnlessOk(DataFolder::create(home, config));
        return {{QStringLiteral("home"), home}};
    }
    // The folder keeps the skin and the calendar of a seat of server books. Laid out first: a run that
    // fails at the server can then simply be repeated.
    if (!QFileInfo::exists(QDir(home).filePath(QStringLiteral("data"))))
        throwUnlessOk(DataFolder::create(home, config));
    throwUnlessOk(DataFolder::initServer(config));
    // The database URL is passed through PostgresDatabase::masked before it is printed.
    return {{QStringLiteral("home"), home},
            {QStringLiteral("database"), PostgresDatabase::masked(config.databaseUrl())}};
}

QJsonObject settingGet(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1);
    Database &db = context.db(QString::fromUtf8(Rights::SystemSettings));
    const QString key = knownKey(db, line.positional(0));
    return keyValue(key, SettingsStore(db).value(key));
}

QJsonObject settingSet(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 2, 2);
    const QString key = line.positional(0);
    // Checked before the books are opened, so this refusal needs no login.
    if (booksKeys().contains(key))
        throw CliFailure::usage(
            QStringLiteral("setting: \"%1\" is kept by the books themselves (opening balances, vouchers, "
                           "closing) and cannot be set by hand")
                .arg(key));
    Database &db = context.db(QString::fromUtf8(Rights::SystemSettings));
    knownKey(db, key);
    const QString value = line.positional(1);
    // The reminder limits go through the settings window's own check of an amount.
    if (key == QLatin1String("ysksx") || key == QLatin1String("yfksx")) {
        SystemSettingsService service(db, AppPaths::dataDir());
        SystemSettings settings = service.load();
        (key == QLatin1String("ysksx") ? settings.receivableLimit : settings.payableLimit) = value;
        throwUnlessOk(service.save(settings));
    } else {
        // Other keys are written inside a transaction that commits only after setValue returns.
        Transaction tx(db);
        SettingsStore(db).setValue(key, value);
        tx.commit();
    }
    // The answer reads the value back from the store rather than echoing the typed text.
    return keyValue(key, SettingsStore(db).value(key));
}

QJsonObject opening(CliContext &context, const QStringList &words) {
    const CommandLine line =
        CommandLine::parse(words,
                           {QStringLiteral("cash"), QStringLiteral("bank"), QStringLiteral("company"),
                            QStringLiteral("address"), QStringLiteral("phone")},
                           0, 0);
    // Both amount options are read before the books are opened. The Money parse that follows turns
    // a bad amount into a refusal carrying the parser's error text.
    const QString cashText = line.amount(QStringLiteral("cash"));
    const QString bankText = line.amount(QStringLiteral("bank"));
    Database &db = context.db(QString::fromUtf8(Rights::Opening));
    QString error;
    const std::optional<Money> cash = Money::parse(cashText, &error);
    if (!cash)
        throw CliFailure::refused(error);
    const std::optional<Money> bank = Money::parse(bankText, &error);
    if (!bank)
        throw CliFailure::refused(error);
    OpeningBalances balances(db);
    // A company field left off the command line keeps its stored value, so --phone alone changes
    // only the phone.
    CompanyDetails company = balances.read().company;
    company.name = line.value(QStringLiteral("company"), company.name);
    company.address = line.value(QStringLiteral("address"), company.address);
    company.phone = line.value(QStringLiteral("phone"), company.phone);
    // finish answers with refusal text, which is empty on success; the figures are then read back
    // for the answer.
    if (const QString refusal = balances.finish(company, *cash, *bank); !refusal.isEmpty())
        throw CliFailure::refused(refusal);
    const OpeningBalances::Figures figures = balances.read();
    return {{QStringLiteral("cash"), JsonOut::money(figures.cash)},
            {QStringLiteral("bank"), JsonOut::money(figures.bank)},
            {QStringLiteral("company"), figures.company.name},
            {QStringLiteral("address"), figures.company.address},
            {QStringLiteral("phone"), figures.company.phone}};
}

} // namespace ledgora::cli::commands

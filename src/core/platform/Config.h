#pragma once

#include <QByteArray>
#include <QString>

namespace ledgora {

// Secrets and host addresses that cannot live in the books: `ledgora.conf` (INI) in the program
// folder, each value overridable by an environment variable. Defaults are the shipped values.
class Config {
public:
    // Reads `ledgora.conf` from the folder when present.
    explicit Config(const QString &homeDir = QString());

    QByteArray databaseKey() const;       // LEDGORA_DB_KEY
    QString backupPassword() const;       // LEDGORA_BACKUP_PASSWORD
    QString interfacePassword() const;    // LEDGORA_INTERFACE_PASSWORD
    QString defaultAdminPassword() const; // LEDGORA_ADMIN_PASSWORD
    QString defaultStaffPassword() const; // LEDGORA_STAFF_PASSWORD
    QString serviceHost() const;          // LEDGORA_SERVICE_HOST
    QString downloadHost() const;         // LEDGORA_DOWNLOAD_HOST
    QString webSite() const;              // LEDGORA_WEB_SITE
    // A page of the service host: `path` (starting with "/") after the host without its trailing "/".
    QString servicePage(const QString &path) const;

    // The server books as a libpq connection string (`postgresql://user@host/books` or `host=… dbname=…`);
    // empty: the books are the encrypted file in the data folder.
    QString databaseUrl() const; // LEDGORA_DATABASE_URL
    // The server books' password, handed to libpq beside the URL; empty: libpq's own ways apply (~/.pgpass,
    // PGPASSWORD, a password in the URL). Read from the file only: `ps e` shows a process's environment.
    QString databasePassword() const;

    // Base64 Ed25519 key that update archives must be signed with; empty: no update is applied.
    QString updatePublicKey() const; // LEDGORA_UPDATE_PUBLIC_KEY
    QString updaterCommand() const;  // LEDGORA_UPDATER_COMMAND

    // Any key of the file ("group/key"), with its environment override and default.
    QString value(const QString &key, const char *envName, const QString &defaultValue) const;

private:
    // A value that may hold commas, read whole.
    QString wholeValue(const QString &key, const char *envName) const;

    QString m_file;
};

} // namespace ledgora

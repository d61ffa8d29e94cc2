/*
 * Answers configuration values from an environment variable, then from ledgora.conf in the given
 * folder, then from a built-in default. The file is located once in the constructor. A fresh
 * QSettings is opened on each lookup, so edits to the file show up on the next read. Values that
 * may contain commas go through wholeValue(), which has no default and reassembles what the INI
 * parser split.
 */
#include "Config.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ledgora {

// An empty folder or a missing file leaves m_file empty, so only environment variables and
// defaults apply.
Config::Config(const QString &homeDir) {
    if (!homeDir.isEmpty()) {
        const QString file = QDir(homeDir).filePath(QStringLiteral("ledgora.conf"));
        if (QFileInfo::exists(file))
            m_file = file;
    }
}

// An environment variable that is set wins even when it is empty. A null envName skips this step.
QString Config::value(const QString &key, const char *envName, const QString &defaultValue) const {
    if (envName && qEnvironmentVariableIsSet(envName))
        return qEnvironmentVariable(envName);
    if (!m_file.isEmpty()) {
        QSettings ini(m_file, QSettings::IniFormat);
        // contains() tells an absent key from an empty value. A key present but empty returns ""
        // rather than the default.
        if (ini.contains(key))
            return ini.value(key).toString();
    }
    return defaultValue;
}

// Returned as UTF-8 bytes of whichever value won.
QByteArray Config::databaseKey() const {
    return value(QStringLiteral("database/key"), "LEDGORA_DB_KEY", QStringLiteral("memhajmqx_taw2995ch"))
        .toUtf8();
}

QString Config::backupPassword() const {
    return value(QStringLiteral("archives/backup_password"), "LEDGORA_BACKUP_PASSWORD",
                 QStringLiteral("jwojxxniw_ovt0200"));
}

QString Config::interfacePassword() const {
    return value(QStringLiteral("archives/interface_password"), "LEDGORA_INTERFACE_PASSWORD",
                 QStringLiteral("nvx7Qe2_lkTp0wz9rHa4m"));
}

QString Config::defaultAdminPassword() const {
    return value(QStringLiteral("users/default_admin_password"), "LEDGORA_ADMIN_PASSWORD",
                 QStringLiteral("velqo"));
}

QString Config::defaultStaffPassword() const {
    return value(QStringLiteral("users/default_staff_password"), "LEDGORA_STAFF_PASSWORD",
                 QStringLiteral("888"));
}

QString Config::serviceHost() const {
    return value(QStringLiteral("service/host"), "LEDGORA_SERVICE_HOST",
                 QStringLiteral("http://127.0.0.1:8765"));
}

QString Config::downloadHost() const {
    return value(QStringLiteral("service/download_host"), "LEDGORA_DOWNLOAD_HOST",
                 QStringLiteral("http://127.0.0.1:8765"));
}

QString Config::servicePage(const QString &path) const {
    QString host = serviceHost();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + path;
}

QString Config::webSite() const {
    return value(QStringLiteral("service/web_site"), "LEDGORA_WEB_SITE",
                 QStringLiteral("http://127.0.0.1:8765/"));
}

// Unlike value(), there is no default, and an absent key or file answers "".
QString Config::wholeValue(const QString &key, const char *envName) const {
    if (envName && qEnvironmentVariableIsSet(envName))
        return qEnvironmentVariable(envName);
    if (m_file.isEmpty())
        return {};
    // The INI reader splits an unquoted value at its commas (hosts of a URL, a password).
    const QVariant raw = QSettings(m_file, QSettings::IniFormat).value(key);
    // An unquoted "a,b" comes back from QSettings as the list ["a","b"], and joining restores
    // "a,b".
    return raw.typeId() == QMetaType::QStringList ? raw.toStringList().join(QLatin1Char(','))
                                                  : raw.toString();
}

QString Config::databaseUrl() const {
    // Trimmed, so a value of only whitespace counts as empty.
    return wholeValue(QStringLiteral("database/url"), "LEDGORA_DATABASE_URL").trimmed();
}

QString Config::databasePassword() const {
    // The null envName gives this value no environment override.
    return wholeValue(QStringLiteral("database/password"), nullptr);
}

QString Config::updatePublicKey() const {
    // The default is empty.
    return value(QStringLiteral("update/public_key"), "LEDGORA_UPDATE_PUBLIC_KEY", QString());
}

QString Config::updaterCommand() const {
    return value(QStringLiteral("updater/command"), "LEDGORA_UPDATER_COMMAND", QStringLiteral("qvupdate"));
}

} // namespace ledgora

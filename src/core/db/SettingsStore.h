#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

class Database;

// The `setting` table: one text value per key. Rows exist from the template; writes are
// updates, so writing a key without a row changes nothing.
class SettingsStore {
public:
    explicit SettingsStore(Database &db) : m_db(db) {}

    static constexpr const char *LayoutVersion = "1.66";

    // An absent row reads as "".
    QString value(const QString &key) const;
    bool contains(const QString &key) const;
    // True when the trimmed value is exactly "1".
    bool flag(const QString &key) const;
    // The books are in use once the first voucher is posted: `createion` is anything but "0".
    bool booksInUse() const;
    void setValue(const QString &key, const QString &value);
    void setFlag(const QString &key, bool on) { setValue(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

    // A stored date, whatever separator it was written with ("2008/4/1", "2008-4-1", "2008.04.01").
    QDate date(const QString &key) const;
    static QString normaliseSeparator(const QString &text, QChar separator = QLatin1Char('-'));
    static QDate parseDate(const QString &text);
    // Short form of the program: "yyyy-M-d".
    static QString formatDate(const QDate &date);

    // First day of the open period: `lastjc`, else `opendate`, else today.
    QDate periodStart(const QDate &today) const;

    // Raises `Free_Curver` (inserted when absent) and `dbver` to this program's versions.
    void writeVersionStamps();

private:
    Database &m_db;
};

} // namespace ledgora

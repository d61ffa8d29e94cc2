/*
 * Reads and writes named text settings in the table `setting`, and turns date settings into QDate.
 * Before parsing, a date's first run of non-digits is taken as its separator and replaced.
 */
#include "SettingsStore.h"

#include "Database.h"
#include "platform/Version.h"

namespace ledgora {

QString SettingsStore::value(const QString &key) const {
    const QVariant v = m_db.scalar(QStringLiteral("SELECT restr FROM setting WHERE setname=? LIMIT 1"), {key});
    return v.isNull() ? QString() : v.toString();
}

bool SettingsStore::contains(const QString &key) const {
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM setting WHERE setname=?"), {key}).toInt() > 0;
}

// Only "1", after trimming spaces, counts as set; a missing name reads as empty and gives false.
bool SettingsStore::flag(const QString &key) const { return value(key).trimmed() == QLatin1String("1"); }

bool SettingsStore::booksInUse() const {
    // The books count as in use unless the value is "0", so a missing setting also counts as in
    // use.
    return value(QStringLiteral("createion")).trimmed() != QLatin1String("0");
}

void SettingsStore::setValue(const QString &key, const QString &value) {
    // The statement only updates, so a name that has no row gets no row added.
    m_db.exec(QStringLiteral("UPDATE setting SET restr=? WHERE setname=?"), {value, key});
}

QString SettingsStore::normaliseSeparator(const QString &text, QChar separator) {
    int start = 0;
    while (start < text.size() && text.at(start).isDigit())
        ++start;
    if (start == text.size())
        return text;
    int end = start;
    while (end < text.size() && !text.at(end).isDigit())
        ++end;
    QString out = text;
    // Every occurrence of that first run is replaced. With separator '-', "12.3.4" becomes
    // "12-3-4", but "12/3.4" becomes "12-3.4".
    out.replace(text.mid(start, end - start), QString(separator));
    return out;
}

QDate SettingsStore::parseDate(const QString &text) {
    const QString normal = normaliseSeparator(text.trimmed());
    return QDate::fromString(normal, QStringLiteral("yyyy-M-d"));
}

QString SettingsStore::formatDate(const QDate &date) { return date.toString(QStringLiteral("yyyy-M-d")); }

QDate SettingsStore::date(const QString &key) const { return parseDate(value(key)); }

QDate SettingsStore::periodStart(const QDate &today) const {
    // lastjc is tried first, then opendate. An empty or unparsable value falls through, and today
    // is returned when neither gives a date.
    for (const char *key : {"lastjc", "opendate"}) {
        const QString text = value(QString::fromLatin1(key)).trimmed();
        if (text.isEmpty())
            continue;
        const QDate d = parseDate(text);
        if (d.isValid())
            return d;
    }
    return today;
}

void SettingsStore::writeVersionStamps() {
    const QString program = QString::fromLatin1(version::Program);
    if (!contains(QStringLiteral("Free_Curver")))
        m_db.exec(QStringLiteral("INSERT INTO setting(setname, restr) VALUES('Free_Curver', ?)"), {program});
    else if (value(QStringLiteral("Free_Curver")).trimmed().toDouble() < program.toDouble())
        setValue(QStringLiteral("Free_Curver"), program);

    const QString layout = QString::fromLatin1(LayoutVersion);
    if (value(QStringLiteral("dbver")).trimmed().toDouble() < layout.toDouble())
        setValue(QStringLiteral("dbver"), layout);
}

} // namespace ledgora

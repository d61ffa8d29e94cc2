#pragma once

#include <QDate>
#include <QHash>
#include <QStringList>

namespace ledgora::cli {

// The words after a command: positionals and `--name value` (or `--name=value`) options.
// Every accessor throws a usage CliFailure for what is missing or malformed.
class CommandLine {
public:
    // Only the option names in `allowed` (without "--") are accepted; the positional count must lie
    // in [minPositionals, maxPositionals]. The names in `flags` stand alone, without a value.
    static CommandLine parse(const QStringList &words, const QStringList &allowed, int minPositionals,
                             int maxPositionals, const QStringList &flags = {});

    qsizetype positionalCount() const { return m_positionals.size(); }
    QString positional(qsizetype index) const { return m_positionals.value(index); }

    bool has(const QString &name) const { return m_options.contains(name); }
    QString value(const QString &name, const QString &fallback = QString()) const {
        return m_options.value(name, fallback);
    }
    QString required(const QString &name) const;
    // A `YYYY-MM-DD` date; an invalid QDate when the option is absent.
    QDate date(const QString &name) const;
    QDate requiredDate(const QString &name) const;
    // A required amount as typed, with at most two decimals (the rules read the amount itself).
    QString amount(const QString &name) const;
    // A row id; `fallback` when the option is absent.
    qint64 id(const QString &name, qint64 fallback) const;

    // A `YYYY-MM-DD` text as a date; usage failure naming `what` otherwise.
    static QDate parseDate(const QString &text, const QString &what);
    // Amounts have at most two decimals: more would be cut without a word, so they are refused here.
    static void checkDecimals(const QString &text, const QString &what);
    // A decimal row id; usage failure naming `what` otherwise.
    static qint64 parseId(const QString &text, const QString &what);

private:
    QStringList m_positionals;
    QHash<QString, QString> m_options;
};

} // namespace ledgora::cli

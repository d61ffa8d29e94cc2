/*
 * Splits the words after a command into positionals and named options, then gives typed, checked
 * reads of those options, and every refusal is a usage CliFailure. parse fills the positional list
 * and the option hash that all the accessors read, while the static checkers need only a text and
 * a label.
 */
#include "CommandLine.h"

#include "CliFailure.h"

#include <QRegularExpression>

namespace ledgora::cli {

// Reads left to right, and an option takes its value before the next word is looked at, so a value
// may itself begin with "--". Example: a --to /x --yes, with allowed to and flag yes, gives
// positional a, to=/x and yes=1.
CommandLine CommandLine::parse(const QStringList &words, const QStringList &allowed, int minPositionals,
                               int maxPositionals, const QStringList &flags) {
    CommandLine line;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (!word.startsWith(QLatin1String("--"))) {
            line.m_positionals.append(word);
            continue;
        }
        QString name = word.mid(2);
        QString value;
        if (flags.contains(name)) {
            value = QStringLiteral("1");
        } else if (const qsizetype eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < words.size()) {
            value = words.at(++i);
        } else {
            throw CliFailure::usage(QStringLiteral("option --%1 needs a value").arg(name));
        }
        if (!allowed.contains(name) && !flags.contains(name))
            throw CliFailure::usage(QStringLiteral("unknown option --%1").arg(name));
        // A repeated option is refused rather than letting the later value win.
        if (line.m_options.contains(name))
            throw CliFailure::usage(QStringLiteral("option --%1 given twice").arg(name));
        line.m_options.insert(name, value);
    }
    if (line.m_positionals.size() < minPositionals)
        throw CliFailure::usage(QStringLiteral("missing argument"));
    if (line.m_positionals.size() > maxPositionals)
        throw CliFailure::usage(QStringLiteral("unexpected argument \"%1\"").arg(line.m_positionals.last()));
    return line;
}

QString CommandLine::required(const QString &name) const {
    if (!has(name))
        throw CliFailure::usage(QStringLiteral("option --%1 is required").arg(name));
    return value(name);
}

QDate CommandLine::date(const QString &name) const {
    return has(name) ? parseDate(value(name), QStringLiteral("--") + name) : QDate();
}

QDate CommandLine::requiredDate(const QString &name) const {
    return parseDate(required(name), QStringLiteral("--") + name);
}

QString CommandLine::amount(const QString &name) const {
    const QString text = required(name);
    checkDecimals(text, QStringLiteral("--") + name);
    return text;
}

qint64 CommandLine::id(const QString &name, qint64 fallback) const {
    return has(name) ? parseId(value(name), QStringLiteral("--") + name) : fallback;
}

QDate CommandLine::parseDate(const QString &text, const QString &what) {
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The pattern fixes the shape and ISO parsing then rejects impossible days: 2026-1-5 fails the
    // pattern, while 2026-02-30 passes it but parses to an invalid date.
    const QDate date = shape.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
    if (!date.isValid())
        throw CliFailure::usage(QStringLiteral("%1: \"%2\" is not a YYYY-MM-DD date").arg(what, text));
    return date;
}

void CommandLine::checkDecimals(const QString &text, const QString &what) {
    // Only a dot followed by three or more digits at the end, with trailing spaces allowed, is
    // refused: 12.50 passes and 12.500 fails.
    static const QRegularExpression extraDecimals(QStringLiteral("\\.\\d{3,}\\s*$"));
    if (extraDecimals.match(text).hasMatch())
        throw CliFailure::usage(QStringLiteral("%1: \"%2\" has more than two decimals").arg(what, text));
}

qint64 CommandLine::parseId(const QString &text, const QString &what) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // Zero and negative values are refused as well as unparsable text, so 0, -3 and 12a all fail.
    if (!ok || id <= 0)
        throw CliFailure::usage(QStringLiteral("%1: \"%2\" is not an id").arg(what, text));
    return id;
}

} // namespace ledgora::cli

/*
 * Rewrites the program's statement text for the server in a single left-to-right scan: translate
 * copies string literals, quoted names, comments, dollar-quoted strings and `::` casts unchanged,
 * and turns `?`, `?NNN` and `:name` placeholders into `$n`. The helpers each return the index just
 * past a run, so translate can copy that run whole without looking inside it. target skips leading
 * blanks and comments, then reads the verb and the table name as written. plainName turns such a
 * name into the bare name a row-write hook reports.
 */
#include "PostgresSql.h"

#include "db/Database.h"

#include <QRegularExpression>

#include <algorithm>

namespace ledgora {

namespace {

bool identifierStart(QChar c) {
    // Any code unit at or above 0x80 counts as a name character, so names in Chinese or other
    // non-ASCII letters are never split.
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool identifierChar(QChar c) {
    // `$` may continue a name but never start one, as in PostgreSQL identifiers.
    return identifierStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// Copies a quoted run starting at `i` (the opening quote) up to and including its closing quote; a doubled
// quote stands for one, and in an E'' string a backslash escapes the next character.
int quotedEnd(const QString &sql, int i, QChar quote, bool backslashes) {
    const int n = static_cast<int>(sql.size());
    for (int j = i + 1; j < n; ++j) {
        if (backslashes && sql[j] == QLatin1Char('\\')) {
            // Skips the character after a backslash, so `\'` inside an E'' string does not close
            // it.
            ++j;
        } else if (sql[j] == quote) {
            // A doubled quote is one quote inside the run: in `'it''s'` both quotes are skipped
            // and the scan goes on.
            if (j + 1 < n && sql[j + 1] == quote)
                ++j;
            else
                return j + 1;
        }
    }
    // An unterminated run reaches the end of the text and is copied whole.
    return n;
}

// The end of a dollar-quoted string starting at `i`, or -1 when the `$` opens none.
int dollarQuotedEnd(const QString &sql, int i) {
    const int n = static_cast<int>(sql.size());
    int j = i + 1;
    // `$1` is a positional parameter rather than a tag, so a digit right after the `$` opens no
    // string.
    if (j < n && sql[j].isDigit())
        return -1;
    while (j < n && sql[j] != QLatin1Char('$')) {
        if (!identifierChar(sql[j]) || sql[j] == QLatin1Char('$'))
            return -1;
        ++j;
    }
    if (j >= n)
        return -1;
    // The tag keeps both dollars: `$fn$ ... $fn$` closes at the second `$fn$`, and `$$` is the
    // empty tag.
    const QString tag = sql.mid(i, j - i + 1);
    const qsizetype close = sql.indexOf(tag, j + 1);
    return close < 0 ? n : static_cast<int>(close + tag.size());
}

int commentEnd(const QString &sql, int i) {
    const int n = static_cast<int>(sql.size());
    if (sql[i] == QLatin1Char('-')) {
        const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
        // A line comment ends before its newline, so the newline is copied afterwards as ordinary
        // text.
        return eol < 0 ? n : static_cast<int>(eol);
    }
    int depth = 0;
    for (int j = i; j + 1 < n; ++j) {
        if (sql[j] == QLatin1Char('/') && sql[j + 1] == QLatin1Char('*')) {
            ++depth;
            ++j;
        } else if (sql[j] == QLatin1Char('*') && sql[j + 1] == QLatin1Char('/')) {
            ++j;
            if (--depth == 0)
                return j + 1;
        }
    }
    return n;
}

} // namespace

PostgresSql::Translated PostgresSql::translate(const QString &sql) {
    Translated out;
    QString text;
    text.reserve(sql.size() + 16);
    const int n = static_cast<int>(sql.size());
    // Slots below `number` are filled with empty names, so `?3` alone gives three names and a
    // count of 3; the count is the highest number seen.
    auto parameter = [&](int number, const QByteArray &name) {
        while (out.names.size() < number)
            out.names.append(QByteArray());
        out.names[number - 1] = name;
        out.parameterCount = std::max(out.parameterCount, number);
        text += QLatin1Char('$') + QString::number(number);
    };
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        // A character right after a name character belongs to that word, so `E'`, `$` and `:`
        // there open no literal or parameter, and `1e5` stays one run.
        const bool afterWord = i > 0 && identifierChar(sql[i - 1]);
        int end = -1;
        if (c == QLatin1Char('\'')) {
            // E'' escapes apply only when the E stands alone, not when it ends a longer word.
            const bool escaped = afterWord &&
                                 (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e')) &&
                                 !(i > 1 && identifierChar(sql[i - 2]));
            end = quotedEnd(sql, i, c, escaped);
        } else if (c == QLatin1Char('"')) {
            end = quotedEnd(sql, i, c, false);
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) ||
                   (c == QLatin1Char('/') && next == QLatin1Char('*'))) {
            end = commentEnd(sql, i);
        } else if (c == QLatin1Char('$') && !afterWord) {
            end = dollarQuotedEnd(sql, i);
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            // The cast is copied as a pair so its second colon is never read as the start of a
            // `:name`.
            end = i + 2;
        } else if (c == QLatin1Char('?')) {
            int j = i + 1;
            while (j < n && sql[j].isDigit())
                ++j;
            // A bare `?` takes one more than the highest number so far: `? ?5 ?` becomes `$1 $5
            // $6`.
            parameter(j > i + 1 ? sql.mid(i + 1, j - i - 1).toInt() : out.parameterCount + 1, QByteArray());
            i = j;
            continue;
        } else if (c == QLatin1Char(':') && identifierStart(next) && !afterWord) {
            int j = i + 1;
            while (j < n && identifierChar(sql[j]) && sql[j] != QLatin1Char('$'))
                ++j;
            const QByteArray name = sql.mid(i, j - i).toUtf8();
            const qsizetype known = out.names.indexOf(name);
            // A repeated name reuses its first number: `:a, :b, :a` becomes `$1, $2, $1`.
            parameter(known >= 0 ? static_cast<int>(known) + 1 : out.parameterCount + 1, name);
            i = j;
            continue;
        } else if (identifierStart(c) && !afterWord) {
            int j = i + 1;
            while (j < n && identifierChar(sql[j]))
                ++j;
            // Only whole words reach this point, so `returning` inside a literal, a quoted name or
            // a comment never sets the flag.
            if (QStringView(sql).mid(i, j - i).compare(QLatin1String("returning"), Qt::CaseInsensitive) == 0)
                out.returning = true;
            end = j;
        }
        // Any other character is copied alone.
        if (end < 0)
            end = i + 1;
        text += QStringView(sql).mid(i, end - i);
        i = end;
    }
    out.text = text.toUtf8();
    return out;
}

PostgresSql::Target PostgresSql::target(const QString &sql) {
    int i = 0;
    const int n = static_cast<int>(sql.size());
    // Leading blanks and comments are skipped so the pattern can be anchored at the first keyword.
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (i + 1 < n && ((sql[i] == QLatin1Char('-') && sql[i + 1] == QLatin1Char('-')) ||
                                 (sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*')))) {
            i = commentEnd(sql, i);
        } else {
            break;
        }
    }
    // The table is a quoted name (doubled quotes allowed) or an unquoted run ending at a blank or
    // `(`, optionally after a schema and a dot.
    static const QRegularExpression head(
        QStringLiteral(R"(^(INSERT\s+INTO|UPDATE(?:\s+ONLY)?|DELETE\s+FROM(?:\s+ONLY)?)\s+)"
                       R"(((?:"(?:[^"]|"")*"|[^\s("]+)(?:\.(?:"(?:[^"]|"")*"|[^\s("]+))?))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(sql.mid(i));
    // SELECT, WITH and any other statement give None and an empty table.
    if (!match.hasMatch())
        return {};
    // The first letter of the verb alone decides the kind of write.
    const QString verb = match.captured(1).left(1).toUpper();
    const Write write = verb == QLatin1String("I")   ? Write::Insert
                        : verb == QLatin1String("U") ? Write::Update
                                                     : Write::Delete;
    return {write, match.captured(2)};
}

QString PostgresSql::plainName(const QString &written) {
    QString last = written;
    // A quoted last part: the scan walks back from before the closing quote to the opening one,
    // stepping over doubled quotes, so `public."A""b"` gives `A"b`.
    if (last.endsWith(QLatin1Char('"'))) {
        const qsizetype open = [&] {
            for (qsizetype j = last.size() - 2; j >= 0; --j) {
                if (last[j] != QLatin1Char('"'))
                    continue;
                if (j > 0 && last[j - 1] == QLatin1Char('"')) {
                    --j;
                    continue;
                }
                return j;
            }
            return qsizetype(0);
        }();
        return last.mid(open + 1, last.size() - open - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    // An unquoted name loses any schema before its last dot and is then folded like the server
    // folds it.
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        last = last.mid(dot + 1);
    // The server folds unquoted ASCII letters to lower case and leaves every other letter as it is.
    return Database::foldedName(last);
}

} // namespace ledgora

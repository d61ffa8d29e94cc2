#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ledgora {

// The statement text the program writes, as the server takes it: the parameters of the seam (`?`, `?NNN`,
// `:name`) become `$1`..`$n`; literals, quoted names, comments and `::` casts stay as they are.
class PostgresSql {
public:
    struct Translated {
        QByteArray text; // UTF-8, with $n parameters
        int parameterCount = 0;
        QList<QByteArray> names; // the n-th parameter's name with its ':' ("" for a positional one)
        bool returning = false;  // the statement has a RETURNING clause of its own
    };
    static Translated translate(const QString &sql);

    // What a statement writes: INSERT INTO, UPDATE or DELETE FROM, and the table as written there
    // (quotes kept, so it names the same table again).
    enum class Write { None, Insert, Update, Delete };
    struct Target {
        Write write = Write::None;
        QString table;
    };
    static Target target(const QString &sql);

    // A table name as written in a statement, without its quotes and schema: the name a row-write hook
    // reports.
    static QString plainName(const QString &written);
};

} // namespace ledgora

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace ledgora {

// One prepared statement of a database engine. Errors are thrown as DbError.
class StatementEngine {
public:
    StatementEngine() = default;
    virtual ~StatementEngine() = default;
    StatementEngine(const StatementEngine &) = delete;
    StatementEngine &operator=(const StatementEngine &) = delete;

    // Binding: null QVariant -> NULL, integers and bool -> integer, double -> real, QByteArray -> blob,
    // QDate -> ISO text, anything else -> text.
    virtual void bind(int index, const QVariant &value) = 0; // 1-based
    // Binds text given as UTF-8 bytes, copied.
    virtual void bindText(int index, QByteArrayView utf8) {
        bind(index, QString::fromUtf8(utf8.data(), utf8.size()));
    }
    virtual int parameterIndex(const char *name) const = 0; // ":name"; 0 when absent
    virtual int parameterCount() const = 0;

    // Stepped at least once and neither run to its end nor rewound.
    virtual bool started() const = 0;
    // Advances to the next row; false at the end. A failed step rewinds before it throws.
    virtual bool step() = 0;
    // Back to before the first step; the bound values stay.
    virtual void rewind() = 0;
    virtual void clearBindings() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    // The column's UTF-8 text without conversion; valid until the next step.
    virtual QByteArrayView rawText(int column) const = 0;
};

} // namespace ledgora

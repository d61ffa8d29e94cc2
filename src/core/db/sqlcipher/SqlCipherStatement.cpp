/*
 * Wraps one compiled SQL statement of a SqlCipherDatabase: the constructor compiles the text
 * against the database's handle, bind and bindText fill 1-based parameters, step runs it a row at
 * a time, and the column readers read the current row. Engine errors from preparing, binding and
 * stepping go through the database's raise, with the statement's SQL as the detail.
 */
#include "SqlCipherStatement.h"

#include "SqlCipherDatabase.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDate>

namespace ledgora {

SqlCipherStatement::SqlCipherStatement(const SqlCipherDatabase &db, const QString &sql)
    : m_db(db), m_sql(sql) {
    const QByteArray text = sql.toUtf8();
    // Only the first statement in the text is compiled, because no tail pointer is asked for; the
    // byte count spares the engine a search for a terminator.
    const int rc =
        sqlite3_prepare_v2(db.handle(), text.constData(), static_cast<int>(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A failed prepare may still leave a statement behind; it is finalized here because raise
        // throws out of the constructor, so the destructor never runs.
        sqlite3_finalize(m_stmt);
        m_db.raise(rc, sql);
    }
}

SqlCipherStatement::~SqlCipherStatement() {
    sqlite3_finalize(m_stmt);
}

void SqlCipherStatement::bind(int index, const QVariant &value) {
    int rc;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // Booleans and every integer width go in as 64-bit integers, so true reads back as 1.
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // The temporary byte array lives until the call returns, and SQLITE_TRANSIENT makes
            // the engine copy it first; -1 lets the engine find the end at the terminator.
            rc = sqlite3_bind_text(m_stmt, index, value.toDate().toString(Qt::ISODate).toUtf8().constData(),
                                   -1, SQLITE_TRANSIENT);
            break;
        default: {
            // Any other type, QString included, is bound as its toString text.
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        m_db.raise(rc, m_sql);
}

void SqlCipherStatement::bindText(int index, QByteArrayView utf8) {
    // An empty view may carry no pointer, which the engine would take for NULL.
    const int rc = sqlite3_bind_text(m_stmt, index, utf8.data() ? utf8.data() : "",
                                     static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        m_db.raise(rc, m_sql);
}

int SqlCipherStatement::parameterIndex(const char *name) const {
    return sqlite3_bind_parameter_index(m_stmt, name);
}

int SqlCipherStatement::parameterCount() const {
    return sqlite3_bind_parameter_count(m_stmt);
}

bool SqlCipherStatement::started() const {
    return sqlite3_stmt_busy(m_stmt) != 0;
}

bool SqlCipherStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Resetting before the throw leaves no half-run state, so the statement can be stepped again
    // once the caller has handled the error.
    sqlite3_reset(m_stmt);
    m_db.raise(rc, m_sql);
}

void SqlCipherStatement::rewind() {
    // Bindings survive the reset; clearBindings is the separate step that sets them all back to
    // NULL.
    sqlite3_reset(m_stmt);
}

void SqlCipherStatement::clearBindings() {
    sqlite3_clear_bindings(m_stmt);
}

int SqlCipherStatement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString SqlCipherStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QVariant SqlCipherStatement::value(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        // The byte count keeps the whole text even when it holds a NUL character.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                          sqlite3_column_bytes(m_stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                                   sqlite3_column_bytes(m_stmt, column)));
    default:
        return QVariant();
    }
}

bool SqlCipherStatement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QString SqlCipherStatement::text(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_TEXT: {
        const QByteArrayView raw = rawText(column);
        return QString::fromUtf8(raw.data(), raw.size());
    }
    default:
        // Integer and float columns become text through QVariant, so 7 reads as "7".
        return value(column).toString();
    }
}

qint64 SqlCipherStatement::integer(int column) const {
    if (sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_stmt, column);
    // Other types convert through QVariant: the text "42" gives 42, while NULL or text that is no
    // number gives 0.
    return value(column).toLongLong();
}

QByteArrayView SqlCipherStatement::rawText(int column) const {
    // The view points into memory the engine owns and holds only until the next step or rewind; a
    // NULL column gives an empty view with no pointer.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

} // namespace ledgora

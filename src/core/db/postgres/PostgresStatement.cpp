/*
 * Adapts one statement to libpq. The constructor translates the text once and finds its target;
 * bound values wait in text or bytea slots until the first step runs the statement through the
 * database's run, and the rows are then read from the pg_result it holds. An INSERT into a table
 * with an autonumber column gets RETURNING added on its first run, so the database can record the
 * new key. A write made outside a transaction gets its own begin and commit. Cells are converted
 * according to the server type number of their column.
 */
#include "PostgresStatement.h"

#include "PostgresLayout.h"

#include "db/Database.h"

#include <libpq-fe.h>

#include <QDate>
#include <QLocale>

namespace ledgora {

namespace {

// The server's type numbers of the columns the program reads.
constexpr Oid BoolType = 16;
constexpr Oid ByteaType = 17;
constexpr Oid Int8Type = 20;
constexpr Oid Int2Type = 21;
constexpr Oid Int4Type = 23;
constexpr Oid OidType = 26;
constexpr Oid Float4Type = 700;
constexpr Oid Float8Type = 701;
constexpr Oid NumericType = 1700;

// Values of these types arrive as decimal text that toLongLong reads directly.
bool isInteger(Oid type) {
    return type == Int8Type || type == Int4Type || type == Int2Type || type == OidType;
}

const QString InternalErrorText =
    QStringLiteral("程序内部错误，操作没有完成，数据没有改动。请求技术支持协助。");

} // namespace

// One parameter slot per `$n`; every slot is null until it is bound.
PostgresStatement::PostgresStatement(PostgresDatabase &db, const QString &sql)
    : m_db(db), m_sql(sql), m_translated(PostgresSql::translate(sql)), m_target(PostgresSql::target(sql)),
      m_text(m_translated.text), m_parameters(static_cast<size_t>(m_translated.parameterCount)) {}

void PostgresStatement::bind(int index, const QVariant &value) {
    if (index < 1 || index > m_translated.parameterCount)
        throw DbError(InternalErrorText, 0, QStringLiteral("no parameter %1\n").arg(index) + m_sql);
    PostgresDatabase::Parameter &p = m_parameters[static_cast<size_t>(index - 1)];
    // The slot is reset first, so a binary flag or value from an earlier bind does not carry over.
    p = {};
    if (value.isNull())
        return;
    p.null = false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        p.value = value.toBool() ? "1" : "0";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        p.value = QByteArray::number(value.toLongLong());
        break;
    case QMetaType::ULongLong:
        p.value = QByteArray::number(value.toULongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest text that reads back as the same double: 0.1 is sent as "0.1".
        p.value = QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::QByteArray:
        p.value = value.toByteArray();
        p.binary = true;
        break;
    case QMetaType::QDate:
        // Dates go as ISO text, yyyy-MM-dd.
        p.value = value.toDate().toString(Qt::ISODate).toUtf8();
        break;
    default:
        p.value = value.toString().toUtf8();
    }
}

void PostgresStatement::bindText(int index, QByteArrayView utf8) {
    if (index < 1 || index > m_translated.parameterCount)
        throw DbError(InternalErrorText, 0, QStringLiteral("no parameter %1\n").arg(index) + m_sql);
    // The bytes go as given: not null and not binary.
    m_parameters[static_cast<size_t>(index - 1)] = {utf8.toByteArray(), false, false};
}

int PostgresStatement::parameterIndex(const char *name) const {
    // A null or empty name gives 0, as does an unknown one; names are stored with their colon, so
    // callers pass ":name".
    if (!name || !*name)
        return 0;
    const qsizetype index = m_translated.names.indexOf(QByteArray(name));
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

void PostgresStatement::runOnce() {
    // Decided once per statement: m_keyKnown stops keyColumn being asked again, and a statement
    // with its own RETURNING is left as written.
    if (m_target.write == PostgresSql::Write::Insert && !m_translated.returning && !m_keyKnown) {
        const QString key = m_db.keyColumn(m_target.table);
        m_keyKnown = true;
        if (!key.isEmpty()) {
            QByteArray text = m_translated.text.trimmed();
            // Trailing semicolons are dropped so the clause lands inside the statement: `INSERT
            // ... ;` becomes `INSERT ... RETURNING "id"`.
            while (text.endsWith(';'))
                text = text.chopped(1).trimmed();
            m_text = text + " RETURNING " + Database::quoteIdentifier(key).toUtf8();
            m_returnsKey = true;
        }
    }
    m_result = m_db.run(m_text, m_parameters, m_sql);
    m_rows = PQntuples(m_result.get());
    // Named once a run: reading a row by column name asks for them again and again.
    m_names.clear();
    for (int column = 0; column < PQnfields(m_result.get()); ++column)
        m_names.push_back(PostgresLayout::asWritten(QString::fromUtf8(PQfname(m_result.get(), column))));
    if (m_target.write == PostgresSql::Write::None)
        return;
    if (m_returnsKey && m_rows > 0)
        m_db.inserted(QByteArrayView(PQgetvalue(m_result.get(), m_rows - 1, 0)).toLongLong());
    // The affected row count comes as text from PQcmdTuples and goes to the database with the
    // table as written.
    m_db.wrote(m_target.table, QByteArrayView(PQcmdTuples(m_result.get())).toInt());
    if (m_returnsKey)
        m_rows = 0;
}

void PostgresStatement::execute() {
    // A write outside a transaction takes the books' write lock as well, for the one statement.
    const bool alone = m_target.write != PostgresSql::Write::None && !m_db.inTransaction();
    if (alone)
        m_db.begin();
    try {
        runOnce();
        if (alone)
            m_db.commit();
    } catch (const DbError &) {
        // A failed run keeps no result, so later reads see no rows.
        m_result.reset();
        if (alone) {
            // A rollback failure is swallowed so the error rethrown is the one that stopped the
            // statement.
            try {
                m_db.rollback();
            } catch (const DbError &) {
            }
        }
        throw;
    }
}

bool PostgresStatement::step() {
    if (!m_running) {
        // Row -1, so that the increment below lands on row 0.
        m_row = -1;
        m_rows = 0;
        execute();
        m_running = true;
    }
    if (++m_row < m_rows)
        return true;
    // Stepping past the last row makes the next step run the statement again with the current
    // bindings.
    m_running = false;
    return false;
}

void PostgresStatement::rewind() {
    m_running = false;
    m_result.reset();
    m_rows = 0;
    m_row = -1;
}

void PostgresStatement::clearBindings() {
    for (PostgresDatabase::Parameter &p : m_parameters)
        p = {};
}

int PostgresStatement::columnCount() const {
    // An INSERT with the added key shows no columns, matching the hidden rows.
    return m_result && !m_returnsKey ? PQnfields(m_result.get()) : 0;
}

QString PostgresStatement::columnName(int column) const {
    return m_result && column >= 0 && column < static_cast<int>(m_names.size()) ? m_names[column] : QString();
}

unsigned PostgresStatement::type(int column) const {
    return PQftype(m_result.get(), column);
}

QByteArrayView PostgresStatement::raw(int column) const {
    // Outside a row, or for a null cell, the view is empty.
    if (!m_result || m_row < 0 || m_row >= m_rows || PQgetisnull(m_result.get(), m_row, column))
        return {};
    return QByteArrayView(PQgetvalue(m_result.get(), m_row, column),
                          PQgetlength(m_result.get(), m_row, column));
}

bool PostgresStatement::isNull(int column) const {
    return !m_result || m_row < 0 || m_row >= m_rows || PQgetisnull(m_result.get(), m_row, column);
}

QVariant PostgresStatement::value(int column) const {
    if (isNull(column))
        return {};
    const QByteArrayView cell = raw(column);
    const Oid t = type(column);
    if (isInteger(t))
        return QVariant(cell.toLongLong());
    if (t == BoolType)
        return QVariant(qint64(cell == QByteArrayView("t") ? 1 : 0));
    if (t == Float4Type || t == Float8Type)
        return QVariant(cell.toDouble());
    if (t == NumericType) {
        // A sum of integer fen comes back as numeric: a whole number stays an integer.
        bool whole = false;
        // "12345" stays the integer 12345; "12.50" does not parse as an integer and becomes the
        // double 12.5.
        const qint64 integral = cell.toLongLong(&whole);
        return whole ? QVariant(integral) : QVariant(cell.toDouble());
    }
    if (t == ByteaType) {
        size_t length = 0;
        // The bytea text form is unescaped by libpq; the copy is made before the buffer is freed
        // with PQfreemem.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(cell.data()), &length);
        const QByteArray out(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(length));
        PQfreemem(bytes);
        return QVariant(out);
    }
    return QVariant(QString::fromUtf8(cell.data(), cell.size()));
}

QString PostgresStatement::text(int column) const {
    if (isNull(column))
        return {};
    const Oid t = type(column);
    // These types read through value, so a boolean gives "1" or "0" rather than the server's "t";
    // every other type keeps the server's text.
    if (t == BoolType || t == NumericType || t == ByteaType || t == Float4Type || t == Float8Type)
        return value(column).toString();
    const QByteArrayView cell = raw(column);
    return QString::fromUtf8(cell.data(), cell.size());
}

qint64 PostgresStatement::integer(int column) const {
    if (isNull(column))
        return 0;
    if (isInteger(type(column)))
        return raw(column).toLongLong();
    return value(column).toLongLong();
}

QByteArrayView PostgresStatement::rawText(int column) const {
    return raw(column);
}

} // namespace ledgora

/*
 * Wraps an engine statement in an interface that binds by position, by name or as a whole list and
 * reads columns by index or name. Each bind and read is handed to the StatementEngine made by the
 * database's engine. Running goes through the Database: the injected-failure check is made before
 * the first step, and statementDone or transactionEnded is reported when a run ends. Misuse by the
 * calling code is thrown as DbError with InternalErrorText and the SQL in the detail.
 */
#include "Statement.h"

#include "Database.h"
#include "DbError.h"

namespace ledgora {

namespace {
// A statement the program itself got wrong; what went wrong is in the detail.
const QString InternalErrorText =
    QStringLiteral("程序内部错误，操作没有完成，数据没有改动。请求技术支持协助。");
} // namespace

Statement::Statement(Database &db, const QString &sql)
    : m_db(&db), m_engine(db.engine().prepare(sql)), m_sql(sql) {}

Statement::~Statement() = default;

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db), m_engine(std::move(other.m_engine)), m_sql(std::move(other.m_sql)) {}

Statement &Statement::bind(int index, const QVariant &value) {
    m_engine->bind(index, value);
    return *this;
}

Statement &Statement::bind(const char *name, const QVariant &value) {
    // The engine reports a name it does not know as index 0, since real indexes start at 1.
    const int index = m_engine->parameterIndex(name);
    if (index == 0)
        throw DbError(InternalErrorText, 0,
                      QStringLiteral("unknown parameter %1\n").arg(QString::fromUtf8(name)) + m_sql);
    return bind(index, value);
}

Statement &Statement::bindAll(const QVariantList &values) {
    // The count must match exactly. For example, two values for "SELECT ?1, ?2, ?3" throws before
    // anything is bound.
    const int expected = m_engine->parameterCount();
    if (values.size() != expected)
        throw DbError(InternalErrorText, 0,
                      QStringLiteral("%1 values for %2 parameters\n").arg(values.size()).arg(expected) +
                          m_sql);
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
    return *this;
}

bool Statement::next() {
    // The check runs only before the first step, so a multi-row SELECT is checked once and not
    // once per row.
    if (!m_engine->started())
        m_db->checkInjectedFailure(m_sql);
    return m_engine->step();
}

void Statement::exec() {
    try {
        while (next()) {
        }
    } catch (const DbError &) {
        // Outside a transaction the engine took the statement back: its rows are not written.
        if (!m_db->inTransaction())
            m_db->transactionEnded(false);
        throw;
    }
    // After a full run the statement is rewound with its bindings kept, so the same values can run
    // again without a reset.
    m_engine->rewind();
    m_db->statementDone();
}

void Statement::reset() {
    m_engine->rewind();
    // Unlike the rewind done at the end of exec, this also drops the bound values.
    m_engine->clearBindings();
}

int Statement::columnIndex(const QString &name) const {
    const int n = columnCount();
    // The search is linear and returns the first match, so with duplicate column names the later
    // ones are never found by name.
    for (int i = 0; i < n; ++i)
        if (columnName(i) == name)
            return i;
    return -1;
}

QVariant Statement::value(const QString &name) const {
    const int index = columnIndex(name);
    if (index < 0)
        throw DbError(InternalErrorText, 0, QStringLiteral("no column %1\n").arg(name) + m_sql);
    return value(index);
}

QVariantMap Statement::row() const {
    QVariantMap out;
    const int n = columnCount();
    // Columns that share a name collapse into one map entry, and the last of them wins.
    for (int i = 0; i < n; ++i)
        out.insert(columnName(i), value(i));
    return out;
}

} // namespace ledgora

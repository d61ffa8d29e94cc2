/*
 * Implements the engine-independent part of Database: the helpers build a Statement, bind
 * parameters and step it, and the metadata calls first pass the test failure countdown. While a
 * commit listener is set, the engine's row-write watcher gathers the written tables. Those tables
 * go to the listener when a lone statement ends or the outermost transaction commits. Identifiers
 * are folded in ASCII and then double-quoted.
 */
#include "Database.h"

#include <QFileInfo>

namespace ledgora {

const QString Database::WrongKeyMessage =
    QStringLiteral("数据文件无法打开：文件已损坏，或数据库密钥不正确。");

QString Database::damagedMessage(const QString &path) {
    return QStringLiteral("数据文件%1已损坏，或不是本程序的数据文件。请恢复备份数据或者请求技术支持协助。")
        .arg(QFileInfo(path).fileName());
}

QString Database::readOnlyMessage(const QString &path) {
    return QStringLiteral("数据文件%1是只读的，无法使用帐套。请检查该文件及其所在文件夹的权限。")
        .arg(QFileInfo(path).fileName());
}

Database::Database(std::unique_ptr<DatabaseEngine> engine) : m_engine(std::move(engine)) {}

Database::~Database() = default;

void Database::checkInjectedFailure(const QString &sql) {
    // The countdown is checked only after failAfter sets it. With n = 2, the first check leaves 1
    // and passes, and the second reaches 0 and throws. After that it stays at 0, so nothing
    // further fails.
    if (m_failCountdown <= 0)
        return;
    if (--m_failCountdown == 0)
        throw DbError(QStringLiteral("injected failure"), 0, sql);
}

void Database::onCommitted(Committed committed) {
    m_committed = std::move(committed);
    // Setting a new listener drops the tables gathered for the previous one.
    m_written.clear();
    if (!m_committed) {
        // Without a listener the watcher is cleared, so row writes are not tracked.
        m_engine->watchRowWrites({});
        return;
    }
    m_engine->watchRowWrites([this](const QString &table) {
        // Each table is named once, however many of its rows are written.
        if (!m_written.contains(table))
            m_written << table;
    });
}

void Database::statementDone() {
    if (m_txDepth == 0)
        transactionEnded(true);
}

void Database::transactionEnded(bool committed) {
    QStringList written;
    // Swapping empties the list before the listener runs. The tables gathered in a rolled-back
    // transaction are dropped as well, so the next transaction starts empty.
    written.swap(m_written);
    if (committed && m_committed && !written.isEmpty())
        m_committed(written);
}

int Database::exec(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql);
    st.bindAll(params);
    st.exec();
    return m_engine->changes();
}

void Database::execScript(const QString &sql) {
    checkInjectedFailure(sql);
    m_engine->execScript(sql);
    statementDone();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql);
    st.bindAll(params);
    return st.next() ? st.value(0) : QVariant();
}

std::vector<QVariantMap> Database::rows(const QString &sql, const QVariantList &params) {
    Statement st(*this, sql);
    st.bindAll(params);
    std::vector<QVariantMap> out;
    while (st.next())
        out.push_back(st.row());
    return out;
}

Statement Database::prepare(const QString &sql) {
    return Statement(*this, sql);
}

bool Database::tableExists(const QString &name) {
    checkInjectedFailure(QStringLiteral("table exists: ") + name);
    return m_engine->tableExists(name);
}

QStringList Database::columns(const QString &table) {
    QStringList out;
    for (const TableColumn &column : columnTypes(table))
        out << column.name;
    return out;
}

std::vector<TableColumn> Database::columnTypes(const QString &table) {
    checkInjectedFailure(QStringLiteral("columns: ") + table);
    return m_engine->columns(table);
}

QStringList Database::tables() {
    checkInjectedFailure(QStringLiteral("tables"));
    return m_engine->tables();
}

void Database::copyTable(const QString &from, const QString &to) {
    checkInjectedFailure(QStringLiteral("copy table: %1 -> %2").arg(from, to));
    m_engine->copyTable(from, to);
}

int Database::userVersion() {
    checkInjectedFailure(QStringLiteral("user version"));
    return m_engine->userVersion();
}

void Database::setUserVersion(int version) {
    checkInjectedFailure(QStringLiteral("user version = %1").arg(version));
    m_engine->setUserVersion(version);
}

void Database::announceReplaced() {
    m_engine->announceReplaced();
}

QString Database::foldedName(const QString &name) {
    QString folded = name;
    // Only ASCII letters are lowered; other characters, such as the Chinese column names, stay as
    // they are.
    for (QChar &c : folded)
        if (c.unicode() < 0x80)
            c = c.toLower();
    return folded;
}

QString Database::quoteIdentifier(const QString &name) {
    QString quoted = foldedName(name);
    // Quotes inside the name are doubled so it stays one identifier: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace ledgora

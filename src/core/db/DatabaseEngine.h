#pragma once

#include "TableColumn.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace ledgora {

class StatementEngine;

// One open connection of a database engine: what `Database` needs that differs from engine to engine.
// Errors are thrown as DbError carrying a message a user may read.
class DatabaseEngine {
public:
    DatabaseEngine() = default;
    virtual ~DatabaseEngine() = default;
    DatabaseEngine(const DatabaseEngine &) = delete;
    DatabaseEngine &operator=(const DatabaseEngine &) = delete;

    // Where the books are: the file, or the server's database.
    virtual QString path() const = 0;
    // The books are on a database server (shared by every seat), not in a file of the program folder.
    virtual bool onServer() const { return false; }
    // The server process serving this connection (0 for the file), as the other seats know its writes by.
    virtual qint64 serverProcess() const { return 0; }
    // Tells the other programs that the books were replaced as a whole (with the commit, in a transaction).
    virtual void announceReplaced() {}
    // Layout text (CREATE TABLE and CREATE INDEX as the books' layout writes them) as this engine makes it.
    virtual QString layout(const QString &sql) const { return sql; }
    // After rows were written with their autonumber keys given: the next key follows the largest one.
    virtual void followKeys() {}

    virtual std::unique_ptr<StatementEngine> prepare(const QString &sql) = 0;
    // Runs several statements of fixed text; no parameters.
    virtual void execScript(const QString &sql) = 0;
    // Rows changed by the last statement that wrote.
    virtual int changes() const = 0;
    // The key the last insert gave an autonumber column.
    virtual qint64 lastInsertId() const = 0;

    // Begins a transaction that holds the write lock from its start, so what a write reads to decide on
    // stays true until it commits.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    virtual bool tableExists(const QString &name) = 0;
    virtual std::vector<TableColumn> columns(const QString &table) = 0;
    // The program's tables, sorted by name.
    virtual QStringList tables() = 0;
    // Makes `to` with the columns and rows of `from`.
    virtual void copyTable(const QString &from, const QString &to) = 0;
    // An expression naming a row of a table without a key column; ordering by it gives insertion order.
    virtual QString rowKey() const = 0;

    // Makes everything committed durable in the books themselves (before a backup, restore or close).
    virtual void checkpoint() = 0;
    // The layout stamp the engine keeps in the file itself; 0 where the engine keeps none.
    virtual int userVersion() = 0;
    virtual void setUserVersion(int version) = 0;

    // Called with the table's name for every row a statement of this connection inserts, updates or
    // deletes (not for rows a whole-table delete or a layout change removes).
    using RowWritten = std::function<void(const QString &table)>;
    virtual void watchRowWrites(RowWritten written) = 0;
};

} // namespace ledgora

/*
 * Copies every table of one books database into another, either a file or a server, inside a
 * single transaction on the target. Tables that are missing are created from the source's column
 * types, and tables that exist are emptied first. On a file target, indexes are dropped before the
 * load and rebuilt after it. Before committing, it compares row counts, the kept cash and bank
 * settings, the ledger totals and each partner's balance, and refuses on any difference.
 * intoServer refuses a target that already has tables and then gathers statistics; intoFolder
 * builds a new data folder and removes its data/ again when the copy fails.
 */
#include "BooksMigration.h"

#include "books/DataFolder.h"
#include "db/BatchInsert.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "db/postgres/PostgresDatabase.h"
#include "platform/Config.h"

#include <QDir>

#include <QStringList>
#include <algorithm>

namespace ledgora {

const QString BooksMigration::TargetNotEmptyText = QStringLiteral(
    "目标数据库（%1）中已经有数据表，为保护已有数据，程序不会把帐套复制进去。请使用一个新建的空数据库。");
const QString BooksMigration::MismatchText =
    QStringLiteral("复制后的帐套与原帐套不一致（%1），复制没有保存，原帐套没有改动。请求技术支持协助。");

namespace {

// A column type as both engines' layout text takes it, from what either engine reports (the file's
// declared type, the server's type name), by the file's own rules of affinity.
QString portableType(const QString &reported) {
    // "INT" is tested first, as in the file's affinity rules, so "BIGINT" gives INTEGER.
    // "VARCHAR(20)" and an empty type give TEXT, "double precision" gives REAL, and anything else,
    // such as "NUMERIC(10,2)", gives NUMERIC.
    const QString type = reported.toUpper();
    if (type.contains(QLatin1String("INT")))
        return QStringLiteral("INTEGER");
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")) || type.isEmpty())
        return QStringLiteral("TEXT");
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")))
        return QStringLiteral("REAL");
    return QStringLiteral("NUMERIC");
}

// Only column names and portable types are carried over; no keys, defaults or indexes are copied.
void makeTable(Database &to, Database &from, const QString &table) {
    QStringList columns;
    for (const TableColumn &column : from.columnTypes(table))
        columns << Database::quoteIdentifier(column.name) + QLatin1Char(' ') +
                       portableType(column.declaredType);
    to.execLayout(QStringLiteral("CREATE TABLE %1 (%2)")
                      .arg(Database::quoteIdentifier(table), columns.join(QStringLiteral(", "))));
}

// Copies the rows of `table` in the order they were added; returns how many.
qint64 copyRows(Database &from, Database &to, const QString &table, const std::function<void()> &row) {
    // Rows are read in the source's row-key order, so the target receives them in the order in
    // which the source added them.
    const QStringList names = from.columns(table);
    QStringList quoted;
    for (const QString &column : names)
        quoted << Database::quoteIdentifier(column);
    const int width = static_cast<int>(names.size());
    Statement read = from.prepare(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg(quoted.join(QStringLiteral(", ")), Database::quoteIdentifier(table), from.rowKey()));
    qint64 copied = 0;
    if (to.onServer()) {
        // The server: many rows a round trip.
        BatchInsert insert(to, table, names);
        QVariantList values;
        while (read.next()) {
            values.clear();
            for (int c = 0; c < width; ++c)
                values << read.value(c);
            insert.add(values);
            ++copied;
            row();
        }
        insert.finish();
        return copied;
    }
    // The file: a row at a time, with text handed over as the bytes read.
    std::vector<bool> asText(static_cast<size_t>(width), false);
    // The target's declared types decide which columns are bound as raw text. Names are compared
    // after folding, and a column not found in the target stays false and is bound as a value.
    const std::vector<TableColumn> types = to.columnTypes(table);
    for (int c = 0; c < width; ++c)
        for (const TableColumn &column : types)
            if (Database::foldedName(column.name) == Database::foldedName(names[c]))
                asText[static_cast<size_t>(c)] = portableType(column.declaredType) == QLatin1String("TEXT");
    Statement insert =
        to.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(Database::quoteIdentifier(table), quoted.join(QStringLiteral(", ")),
                            QStringList(width, QStringLiteral("?")).join(u',')));
    while (read.next()) {
        for (int c = 0; c < width; ++c) {
            // Null is tested first, so a null in a text column stays null instead of becoming
            // empty bytes. Parameters count from 1.
            if (read.isNull(c))
                insert.bind(c + 1, QVariant());
            else if (asText[static_cast<size_t>(c)])
                insert.bindText(c + 1, read.rawText(c));
            else
                insert.bind(c + 1, read.value(c));
        }
        insert.exec();
        ++copied;
        row();
    }
    return copied;
}

// The file builds a table's indexes faster at once after its rows than row by row: takes them off the
// table and returns the statements that make them again.
QStringList takeIndexes(Database &to, const QString &table) {
    // Server targets keep their indexes, and an empty list is returned.
    QStringList make;
    if (to.onServer())
        return make;
    QStringList names;
    // "sql IS NOT NULL" leaves out the automatic indexes behind UNIQUE and primary keys, which
    // cannot be dropped. The table name is matched regardless of case.
    Statement st = to.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                             "AND sql IS NOT NULL AND tbl_name = ? COLLATE NOCASE"));
    st.bind(1, table);
    while (st.next()) {
        names << st.text(0);
        make << st.text(1);
    }
    // The indexes are dropped only after the listing statement has been read to its end.
    for (const QString &name : names)
        to.exec(QStringLiteral("DROP INDEX %1").arg(Database::quoteIdentifier(name)));
    return make;
}

// How many rows the books hold, for the progress: the server's estimate where it has one.
qint64 rowsToCopy(Database &from, const QStringList &tables) {
    if (from.onServer()) {
        // reltuples is -1 for a table never analysed, hence GREATEST. The estimate covers every
        // table of the current schema.
        const qint64 estimate =
            from.scalar(QStringLiteral("SELECT COALESCE(SUM(GREATEST(reltuples, 0)), 0)::bigint "
                                       "FROM pg_catalog.pg_class WHERE relkind = 'r' "
                                       "AND relnamespace = current_schema()::regnamespace"))
                .toLongLong();
        // A zero estimate, as for freshly loaded tables, falls back to exact counts.
        if (estimate > 0)
            return estimate;
    }
    qint64 total = 0;
    for (const QString &table : tables)
        total += from.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteIdentifier(table)))
                     .toLongLong();
    return total;
}

// What the books say of their money: the kept balances, each ledger's total, every partner's balance.
struct Balances {
    QString cash, bank;
    qint64 cashLedger = 0, bankLedger = 0;
    std::vector<std::pair<QString, qint64>> partners;

    // Partners are ordered by wldwid, so the two vectors can be compared element by element. The
    // settings are compared as their stored text.
    static Balances of(Database &db) {
        Balances b;
        const auto setting = [&db](const char *name) {
            return db
                .scalar(QStringLiteral("SELECT restr FROM setting WHERE setname=?"),
                        {QString::fromLatin1(name)})
                .toString();
        };
        b.cash = setting("yecash");
        b.bank = setting("bankmoney");
        b.cashLedger =
            db.scalar(QStringLiteral("SELECT COALESCE(SUM(金额), 0) FROM customer_lsz_xj")).toLongLong();
        b.bankLedger =
            db.scalar(QStringLiteral("SELECT COALESCE(SUM(金额), 0) FROM customer_lsz_bank")).toLongLong();
        Statement st = db.prepare(QStringLiteral(
            "SELECT wldwid, SUM(j) - SUM(d) FROM customer_lsz_wlfx GROUP BY wldwid ORDER BY wldwid"));
        while (st.next())
            b.partners.emplace_back(st.text(0), st.integer(1));
        return b;
    }
};

// What differs between the source and the copy; empty when nothing does.
QString differences(Database &from, Database &to, const BooksMigration::Result &copied) {
    QStringList found;
    for (const auto &[table, rows] : copied.tables) {
        // A count that differs is reported as, for example, "x: 120 → 118", meaning copied and
        // then found.
        const qint64 there =
            to.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteIdentifier(table)))
                .toLongLong();
        if (there != rows)
            found << QStringLiteral("%1: %2 → %3").arg(table).arg(rows).arg(there);
    }
    const Balances before = Balances::of(from);
    const Balances after = Balances::of(to);
    if (before.cash != after.cash || before.cashLedger != after.cashLedger)
        found << QStringLiteral("现金余额");
    if (before.bank != after.bank || before.bankLedger != after.bankLedger)
        found << QStringLiteral("银行存款余额");
    if (before.partners != after.partners)
        found << QStringLiteral("往来单位余额");
    return found.join(QStringLiteral("；"));
}

} // namespace

BooksMigration::Result BooksMigration::copy(Database &from, Database &to, const Progress &progress) {
    Result result;
    try {
        // Everything below runs on the target inside this one transaction. Only the commit() near
        // the end makes it stay.
        Transaction tx(to);
        const QStringList present = to.tables();
        // An empty server database gets the books' layout (keys, indexes) before the rows.
        if (present.isEmpty())
            DataFolder::applyLayout(to);
        const QStringList made = to.tables();
        const QStringList tables = from.tables();
        const qint64 total = rowsToCopy(from, tables);
        qint64 done = 0;
        int shown = -1;
        const auto row = [&] {
            ++done;
            // An estimate may fall short of the rows there are: the end is shown once it is reached.
            const int percent = total > 0 ? static_cast<int>(std::min<qint64>(done * 100 / total, 99)) : 0;
            if (progress && percent != shown)
                progress(shown = percent);
        };
        for (const QString &table : tables) {
            const bool there = std::any_of(made.begin(), made.end(), [&](const QString &name) {
                return Database::foldedName(name) == Database::foldedName(table);
            });
            if (there)
                to.exec(QStringLiteral("DELETE FROM %1").arg(Database::quoteIdentifier(table)));
            else
                makeTable(to, from, table);
            // Indexes come off before the rows go in and are rebuilt right after, one table at a
            // time.
            const QStringList remake = takeIndexes(to, table);
            const qint64 rows = copyRows(from, to, table, row);
            for (const QString &index : remake)
                to.exec(index);
            result.tables.emplace_back(table, rows);
            result.rows += rows;
        }
        to.followKeys();
        // On a difference, the result returns before commit(), carrying the per-table counts and
        // MismatchText.
        if (const QString differ = differences(from, to, result); !differ.isEmpty()) {
            static_cast<Outcome &>(result) = Outcome::refusal(MismatchText.arg(differ));
            return result;
        }
        // The balances reported come from the target, once they have been found equal to the
        // source's.
        const Balances balances = Balances::of(to);
        result.cash = balances.cash;
        result.bank = balances.bank;
        result.partners = static_cast<qint64>(balances.partners.size());
        tx.commit();
        // 100 is reported only after the commit has succeeded.
        if (progress)
            progress(100);
    } catch (const DbError &error) {
        // On a database error, the tables and row totals are cleared, so a failure never reports
        // rows as copied.
        static_cast<Outcome &>(result) = Outcome::failure(error);
        result.tables.clear();
        result.rows = 0;
    }
    return result;
}

BooksMigration::Result BooksMigration::intoServer(Database &from, const QString &url, const QString &password,
                                                  const Progress &progress) {
    Result result;
    try {
        Database to(std::make_unique<PostgresDatabase>(url, password));
        // Any existing table, including one left by an earlier attempt, refuses the copy, and the
        // text names the database.
        if (!to.tables().isEmpty()) {
            static_cast<Outcome &>(result) = Outcome::refusal(TargetNotEmptyText.arg(to.path()));
            return result;
        }
        result = copy(from, to, progress);
        // A server plans its queries from statistics, which rows loaded in bulk have none of yet; it
        // gathers them itself before long, so the copy stands without them.
        if (result.ok()) {
            try {
                // An error from ANALYZE is ignored; the copy has already been committed.
                to.execScript(QStringLiteral("ANALYZE"));
            } catch (const DbError &) {
            }
        }
        return result;
    } catch (const DbError &error) {
        static_cast<Outcome &>(result) = Outcome::failure(error);
        return result;
    }
}

BooksMigration::Result BooksMigration::intoFolder(Database &from, const QString &home, const Config &config,
                                                  const Progress &progress) {
    Result result;
    // A failure to create the folder is returned as it is, and the cleanup below is skipped.
    if (const Outcome made = DataFolder::create(home, config); !made.ok()) {
        static_cast<Outcome &>(result) = made;
        return result;
    }
    const QDir data(QDir(home).filePath(QStringLiteral("data")));
    try {
        // The copy goes into data/data.dat, opened with the configured key.
        Database to(data.filePath(QStringLiteral("data.dat")), config.databaseKey());
        // Room for building the indexes after the rows.
        to.execScript(QStringLiteral("PRAGMA cache_size = -131072"));
        result = copy(from, to, progress);
    } catch (const DbError &error) {
        static_cast<Outcome &>(result) = Outcome::failure(error);
    }
    // A failed copy removes the whole data/ folder that was just created, so no half-built books
    // remain.
    if (!result.ok())
        QDir(data).removeRecursively();
    return result;
}

} // namespace ledgora

/*
 * Clears the books back to an empty start inside one transaction. Some tables are emptied, others
 * are refilled from their stored default copies, and a few root rows are inserted again; settings
 * and the month-end state are reset, and the year archive and month sales tables are dropped. The
 * Keep flags spare the partners, the staff or the categories. rebuild() first checks that no other
 * process holds the books, then asks for confirmation and the password. run(Books) takes the books
 * alone, runs the database rebuild, announces the replacement and clears the cached partner tree.
 */
#include "SystemRebuild.h"

#include "closing/ClosingSums.h"

#include "auth/PasswordHash.h"
#include "auth/Rights.h"
#include "books/BookState.h"
#include "books/Books.h"
#include "books/CompanyDetails.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"

#include <QStringList>
#include <utility>

namespace ledgora {

const QString SystemRebuild::ConfirmQuestion = QStringLiteral("确定要重建吗？");
const QString SystemRebuild::DoneMessage = QStringLiteral("系统重建完成，程序即将关闭，请重新打开。");
const QString SystemRebuild::Operation = QStringLiteral("系统重建");

namespace {

// Deletes rows but keeps each table and its columns; every name is quoted.
void emptyTables(Database &db, const QStringList &tables) {
    for (const QString &table : tables)
        db.exec(QStringLiteral("DELETE FROM ") + Database::quoteIdentifier(table));
}

// Replaces the rows of `table` with those of its stored default copy.
void resetFrom(Database &db, const QString &table, const QString &defaults) {
    // The rows are cleared first so the copy does not add to old rows; INSERT … SELECT * needs the
    // default table to have the same columns in the same order.
    emptyTables(db, {table});
    db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                .arg(Database::quoteIdentifier(table), Database::quoteIdentifier(defaults)));
}

// Each pair is written over the stored setting of that key by run().
const std::pair<const char *, const char *> ResetSettings[] = {
    {"createion", "0"},   {"opendate", ""},       {"wizzard", "1"},     {"initcash", "0"},
    {"yecash", "0"},      {"initbankmoney", "0"}, {"bankmoney", "0"},   {"btfontname", "宋体"},
    {"btfontsize", "13"}, {"mxfontname", "宋体"}, {"mxfontsize", "12"},
};

} // namespace

void SystemRebuild::run(Database &db, const Keep &keep, const QString &adminPasswordHash) {
    // Nothing is committed until the end, so a DbError thrown by any step below skips the commit.
    Transaction tx(db);
    emptyTables(db, {QStringLiteral("customer_products"), QStringLiteral("customer_prod_class")});
    // Partners not kept: employees, every partner row except the root, and the partner-related
    // tables listed below go.
    if (!keep.partners) {
        emptyTables(db, {QStringLiteral("Temployee")});
        // The partner root row 22 stays.
        db.exec(QStringLiteral("DELETE FROM customer_wldw WHERE id<>22"));
        emptyTables(db,
                    {QStringLiteral("TCalendar"), QStringLiteral("TFollow"), QStringLiteral("TMessage"),
                     QStringLiteral("TQuestion"), QStringLiteral("tsvmix"), QStringLiteral("TVendition")});
    }
    if (!keep.staff) {
        emptyTables(db, {QStringLiteral("customer_members")});
        // The staff are replaced by a single super user, numbered Rights::Admin and holding the
        // given hash, so the books still have an account that can log in.
        db.exec(QStringLiteral("INSERT INTO customer_members (职员姓名, 职员编号, pro, pw, 权限) "
                               "VALUES ('超级管理员', ?, 'sys', ?, '超级管理员')"),
                {QString::fromUtf8(Rights::Admin), adminPasswordHash});
        emptyTables(db, {QStringLiteral("customer_qx"), QStringLiteral("customer_bank_qx"),
                         QStringLiteral("customer_bm")});
    }
    // Categories not kept are reset from the default copy rather than left empty.
    if (!keep.categories)
        resetFrom(db, QStringLiteral("customer_kjkm"), QStringLiteral("customer_kjkmbackup"));

    // The imported bank statements and their ticks go with the ledgers; the banks' templates stay.
    emptyTables(db, {QStringLiteral("customer_bank_statement"), QStringLiteral("customer_bank_ticks")});
    emptyTables(db, {QStringLiteral("customer_backupyearlist"), QStringLiteral("customer_backyear_sybzc"),
                     QStringLiteral("customer_cg")});
    resetFrom(db, QStringLiteral("customer_ck"), QStringLiteral("customer_ckbackup"));
    CompanyDetails::reset(db);
    emptyTables(db, {QStringLiteral("customer_crm_monthplannertitle"), QStringLiteral("customer_crm_qtel"),
                     QStringLiteral("customer_crm_qtelresult"), QStringLiteral("customer_currentyear_khxs"),
                     QStringLiteral("customer_currentyear_spxsindex"),
                     QStringLiteral("customer_currentyear_yglrindex"), QStringLiteral("customer_fav")});

    // The fixed-asset tree is emptied, and its root row is put back.
    emptyTables(db, {QStringLiteral("customer_gdzc"), QStringLiteral("customer_lsz_gdzc")});
    db.exec(QStringLiteral(
        "INSERT INTO customer_gdzc (classname, parentid, selfid) VALUES ('固定资产', '1', '23')"));
    emptyTables(db, {QStringLiteral("customer_kctree")});
    // The stock tree starts again from this one root row.
    db.exec(QStringLiteral("INSERT INTO customer_kctree (classname, parentid, pro, cs, selfid) "
                           "VALUES ('生产组装商品', 'mother', 'customer', 'customer', '159205206')"));
    emptyTables(db, {QStringLiteral("customer_kucun")});

    emptyTables(db, {QStringLiteral("customer_lc"), QStringLiteral("customer_lsz_bs"),
                     QStringLiteral("customer_lsz_by"), QStringLiteral("customer_lsz_combo"),
                     QStringLiteral("customer_lsz_jh"), QStringLiteral("customer_lsz_jhth"),
                     QStringLiteral("customer_lsz_total"), QStringLiteral("customer_lsz_wlfx"),
                     QStringLiteral("customer_lsz_xj"), QStringLiteral("customer_lsz_xjrj"),
                     QStringLiteral("customer_lsz_bank"), QStringLiteral("customer_lsz_xs"),
                     QStringLiteral("customer_lsz_xsth"), QStringLiteral("customer_thchexec"),
                     QStringLiteral("customer_wlz"), QStringLiteral("customer_yjbackup"),
                     QStringLiteral("customer_yjlist")});
    ClosingSums::forgetAll(db);
    // This runs after ClosingSums::forgetAll, and whatever the tree holds by then, only the root
    // with selfid 159205206 remains.
    db.exec(QStringLiteral("DELETE FROM customer_kctree WHERE selfid<>'159205206'"));

    SettingsStore settings(db);
    for (const auto &[key, value] : ResetSettings)
        settings.setValue(QString::fromUtf8(key), QString::fromUtf8(value));
    // The month-end count starts again too: books rebuilt after a year of month-ends must accept the next.
    BookState state(db);
    // An invalid QDate clears the period start.
    state.setPeriodStart(QDate());
    state.setMonthEndCount(0);

    // The year archives and the month sales tables.
    for (const QString &table : db.tables()) {
        // The match ignores case: "Backup2020" and "customer_YJXSYBB3" are dropped, while
        // "customer_backupyearlist" does not start with "backup", so it is only emptied above.
        if (table.startsWith(QLatin1String("backup"), Qt::CaseInsensitive) ||
            table.startsWith(QLatin1String("customer_yjxsybb"), Qt::CaseInsensitive))
            db.exec(QStringLiteral("DROP TABLE ") + Database::quoteIdentifier(table));
    }
    // The commit happens only here, after every step has succeeded.
    tx.commit();
}

Outcome SystemRebuild::rebuild(Books &books, const Keep &keep, const Asker &ask) {
    try {
        // Checked before anything is asked, so the user is not asked to confirm a rebuild that
        // would be refused; a DbError from this check comes back as a failure.
        if (books.othersHold())
            return Outcome::refusal(books.inUseText());
    } catch (const DbError &e) {
        return Outcome::failure(e);
    }
    if (!ask.confirmed(ConfirmQuestion))
        return Outcome::declinedAt(ConfirmQuestion);
    if (const Outcome authorized = ask.authorized(Operation); !authorized.ok())
        return authorized;
    // The stored hash is made from the configured default password.
    return run(books, keep, PasswordHash::make(books.config().defaultAdminPassword()));
}

Outcome SystemRebuild::run(Books &books, const Keep &keep, const QString &adminPasswordHash) {
    try {
        // If the books cannot be held alone, the rebuild is refused and nothing is touched.
        AloneUse alone(books.lock());
        if (!alone.ok())
            return Outcome::refusal(books.inUseText());
        run(books.db(), keep, adminPasswordHash);
        // Programs that open server books from now on find them rebuilt; none works on them meanwhile.
        books.db().announceReplaced();
    } catch (const DbError &e) {
        return Outcome::failure(e);
    }
    // This is reached only on success; a DbError returns before it.
    books.invalidatePartnerTree();
    return {};
}

} // namespace ledgora

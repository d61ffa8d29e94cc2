/*
 * Takes back the newest month-end settlement. undo() reads the last row of the settled-month list
 * and refuses when there is none. It then asks for confirmation and the password through the
 * Asker, and calls run(). run() reads the last row again inside one transaction and drops that
 * month's sales table. It deletes the month's stored statements and its list row, forgets the
 * closing sums from its start on, and moves the period start and the month-end count back.
 * result.undone holds the settlement only when all of this succeeded.
 */
#include "MonthEndUndo.h"

#include "ClosingSums.h"

#include "SalesStatistics.h"
#include "books/BookState.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"

#include <QDate>

namespace ledgora {

const QString MonthEndUndo::NoneText = QStringLiteral("您还没有进行结算.");
const QString MonthEndUndo::ConfirmText = QStringLiteral("确定要撤消月结算吗？");
const QString MonthEndUndo::DoneText = QStringLiteral("操作已完成");
const QString MonthEndUndo::Operation = QStringLiteral("撤消月结算");

namespace {

// A stored date as the books write it (ISO), whatever separator older books used; the text itself when
// it is no date.
QString isoOrAsStored(const QString &stored) {
    // A stored date is tried as ISO first, then through SettingsStore::parseDate. If neither gives
    // a date, the trimmed text comes back unchanged.
    const QString text = stored.trimmed();
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = SettingsStore::parseDate(text);
    return date.isValid() ? date.toString(Qt::ISODate) : text;
}

} // namespace

// The highest 编号 counts as the last settlement; an empty list gives nullopt. A DbError passes to
// the caller.
std::optional<MonthEndUndo::Settlement> MonthEndUndo::last() const {
    Statement st = m_db.prepare(QStringLiteral("SELECT 编号, monthname, istartdate, ienddate, xsybbtablename "
                                               "FROM customer_yjlist ORDER BY 编号 DESC LIMIT 1"));
    if (!st.next())
        return std::nullopt;
    return Settlement{st.integer(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

MonthEndUndo::Result MonthEndUndo::undo(const Asker &ask) {
    Result result;
    try {
        result.undone = last();
    } catch (const DbError &error) {
        // A failed read ends the undo before anything is asked, and undone stays empty.
        static_cast<Outcome &>(result) = Outcome::failure(error);
        return result;
    }
    // stopped copies the reason into the Outcome part and clears undone, so the caller sees a
    // settlement only when it was really taken back.
    const auto stopped = [&result](const Outcome &why) {
        static_cast<Outcome &>(result) = why;
        result.undone.reset();
        return result;
    };
    // The order is no settlement, then confirmation, then password; a stop at any step leaves the
    // books untouched.
    if (!result.undone)
        return stopped(Outcome::refusal(NoneText));
    if (!ask.confirmed(ConfirmText))
        return stopped(Outcome::declinedAt(ConfirmText));
    if (const Outcome authorized = ask.authorized(Operation); !authorized.ok())
        return stopped(authorized);
    if (const Outcome done = run(); !done.ok())
        return stopped(done);
    return result;
}

Outcome MonthEndUndo::run() {
    try {
        Transaction transaction(m_db);
        // Read again inside the transaction, so the row undone is whatever is last at that moment.
        const std::optional<Settlement> settlement = last();
        if (!settlement)
            return Outcome::refusal(NoneText);
        // The stored name is data of the books: only a month's own sales table is ever dropped, and one
        // that is gone already does not stop the undo.
        if (settlement->salesTable.startsWith(SalesStatistics::TablePrefix))
            m_db.exec(QStringLiteral("DROP TABLE IF EXISTS ") +
                      Database::quoteIdentifier(settlement->salesTable));
        const QString start = isoOrAsStored(settlement->start);
        const QString end = isoOrAsStored(settlement->end);
        // Both the normalised and the stored form of each date are matched. Backup rows written in
        // ISO and rows written in an older date form are both removed.
        m_db.exec(
            QStringLiteral("DELETE FROM customer_yjbackup WHERE idatestart IN (?, ?) AND idateend IN (?, ?)"),
            {start, settlement->start, end, settlement->end});
        m_db.exec(QStringLiteral("DELETE FROM customer_yjlist WHERE 编号=?"), {settlement->number});
        ClosingSums::forgetFrom(m_db, QDate::fromString(start, Qt::ISODate));
        BookState state(m_db);
        state.setPeriodStart(QDate::fromString(start, Qt::ISODate));
        // qMax keeps the count from going below zero when it is already 0.
        state.setMonthEndCount(qMax(0, state.monthEndCount() - 1));
        transaction.commit();
        return {};
    } catch (const DbError &error) {
        // The transaction is left without a commit when any step throws.
        return Outcome::failure(error);
    }
}

} // namespace ledgora

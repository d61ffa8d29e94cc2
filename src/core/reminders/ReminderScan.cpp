/*
 * Finds the partners whose ledger balance reaches a reminder limit. storedLimits reads the two
 * limits from the book state. scan then gets the over-limit balances from one grouped query and
 * walks the partner table in id order to attach each partner's details. A limit of 0 switches its
 * side off, and with both at 0 no query runs.
 */
#include "ReminderScan.h"

#include "books/BookState.h"
#include "db/Database.h"

#include <QHash>

namespace ledgora {

const QString ReminderScan::AllPartners = QStringLiteral("all");
const QString ReminderScan::NothingText = QStringLiteral("没有往来单位的应收应付款超过或到达预计金额");
const QString ReminderScan::HeadingText = QStringLiteral("以下往来单位应收或应付款超过预计提醒金额：");

namespace {

// An unreadable amount reads as 0 and a negative one is raised to 0, so either switches that
// reminder off.
Money limitOf(const QString &stored) {
    const Money amount = Money::fromSetting(stored.trimmed()).value_or(Money());
    return amount < Money() ? Money() : amount;
}

// Every partner's balance above its limit, by partner id. The (wldwid, j, d) index covers the pass and
// the limits filter inside it, so only the reminded partners leave the engine.
QHash<qint64, Money> balancesOverLimits(Database &db, const ReminderScan::Limits &limits,
                                        const QString &selector) {
    const bool all = selector == ReminderScan::AllPartners;
    QString sql = QStringLiteral("SELECT wldwid, SUM(j) - SUM(d) FROM customer_lsz_wlfx");
    if (!all)
        sql += QStringLiteral(" WHERE wldwid = ?");
    // The limits are typed: a server would take a bare parameter beside 0 for a 32-bit integer.
    sql += QStringLiteral(
        " GROUP BY wldwid HAVING (CAST(? AS BIGINT) > 0 AND SUM(j) - SUM(d) >= CAST(? AS BIGINT)) "
        "OR (CAST(? AS BIGINT) > 0 AND SUM(j) - SUM(d) <= 0 - CAST(? AS BIGINT))");
    Statement st = db.prepare(sql);
    // Parameters are bound in placeholder order: the partner id when one is selected, then the
    // receivable limit twice and the payable limit twice, all in fen.
    int at = 1;
    if (!all)
        st.bind(at++, selector.trimmed());
    for (const Money limit : {limits.receivable, limits.receivable, limits.payable, limits.payable})
        st.bind(at++, limit.fen());
    QHash<qint64, Money> balances;
    while (st.next()) {
        bool number = false;
        // wldwid is read as text and parsed, so ids that do not parse are dropped, and groups
        // whose text parses to the same id, such as "7" and " 7", are added together.
        const qint64 id = st.text(0).trimmed().toLongLong(&number);
        if (number)
            balances[id] += Money::fromFen(st.integer(1));
    }
    return balances;
}

} // namespace

ReminderScan::Limits ReminderScan::storedLimits(Database &db) {
    const BookState state(db);
    return {limitOf(state.receivableLimit()), limitOf(state.payableLimit())};
}

std::vector<ReminderRow> ReminderScan::scan(Database &db, const Limits &limits, const QString &selector) {
    std::vector<ReminderRow> rows;
    if (limits.off())
        return rows;
    const QHash<qint64, Money> balances = balancesOverLimits(db, limits, selector);
    if (balances.isEmpty())
        return rows;
    Statement st = db.prepare(
        QStringLiteral("SELECT id, 简称, 单位名称, 联系电话, 联系人 FROM customer_wldw ORDER BY id"));
    while (st.next()) {
        // Partners with no over-limit balance are skipped, and ledger ids with no partner row
        // never appear.
        const auto found = balances.constFind(st.integer(0));
        if (found == balances.constEnd())
            continue;
        const Money balance = *found;
        ReminderRow row;
        // The limits are tested again on the summed balance. With receivable 1000 and payable 500,
        // a balance of 1200 is a receivable, -600 is a payable kept negative, and -300 is skipped.
        if (balance > Money() && !limits.receivable.isZero() && balance >= limits.receivable)
            row.receivable = balance;
        else if (balance < Money() && !limits.payable.isZero() && -balance >= limits.payable)
            row.payable = balance;
        else
            continue;
        row.partnerId = found.key();
        row.number = st.text(1);
        row.name = st.text(2);
        row.phone = st.text(3);
        row.contact = st.text(4);
        rows.push_back(std::move(row));
    }
    return rows;
}

QString ReminderScan::amountText(const std::optional<Money> &amount) {
    return amount ? amount->toShortest() : QString();
}

} // namespace ledgora

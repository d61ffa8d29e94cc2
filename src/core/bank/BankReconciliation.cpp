/*
 * Reconciles the bank ledger (customer_lsz_bank) with imported bank statements. Statement lines
 * come in through importFile or importLines, which skip lines already stored and can save the
 * column layout as a named template. Ticks in customer_bank_ticks pair one statement line with one
 * or more ledger rows; autoMatch or tick makes them, and untick or untickVoucher removes them.
 * statementRows and ledgerRows list both sides with their tick state. reconcile builds a day's
 * adjustment statement from the two balances and whatever no tick has settled yet. Amounts are
 * whole fen in qint64.
 */
#include "BankReconciliation.h"

#include "basedata/MoneyAccount.h"
#include "db/BatchInsert.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "import/SheetError.h"
#include "import/SheetReader.h"
#include "money/Money.h"
#include "platform/AppClock.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace ledgora {

// tick fills %1 with the selected rows' total and %2 with the statement line's amount.
const QString BankReconciliation::NotBalancedText =
    QStringLiteral("所选日记账记录的金额合计（%1）与对账单记录的金额（%2）不相等，没有勾对。");
const QString BankReconciliation::AlreadyTickedText =
    QStringLiteral("所选记录中有已经勾对过的记录，请先取消原来的勾对。");
const QString BankReconciliation::GoneText =
    QStringLiteral("所选记录已经不存在（可能已被其他用户删除或冲红），请刷新后重新选择。");
const QString BankReconciliation::NoTemplateText = QStringLiteral("没有名为“%1”的对账单模板。");
const QString BankReconciliation::EmptyTemplateNameText = QStringLiteral("请输入模板名称。");

namespace {

// Days are stored as yyyy-MM-dd text, so comparing them as strings, in SQL or in C++, orders them
// as dates.
const QString Day = QStringLiteral("yyyy-MM-dd");

QString dayText(const QDate &date) {
    return date.toString(Day);
}

// Only the first ten characters are read, so a timestamp with a time part still parses as its day;
// text that is not a valid day gives an invalid QDate.
QDate dayOf(const QString &text) {
    return QDate::fromString(text.left(10), Day);
}

// A bank-ledger row that may be ticked: neither reversed nor a reversal, on or after the first statement day.
const QString LiveLedgerRows =
    QStringLiteral("FROM customer_lsz_bank b WHERE b.hr=0 AND b.hrfix=0 AND substr(b.录入时间,1,10) >= ?");

// An unticked ledger row that autoMatch may pair. taken marks a row already given to a statement
// line in the current run, so no row is matched twice.
struct Candidate {
    qint64 id;
    QDate date;
    QString partner;
    bool taken = false;
};

} // namespace

BankReconciliation::BankReconciliation(Database &db) : m_db(db) {}

// Adds the items' amounts; reconcile stores every item amount as a positive value.
qint64 BankReconciliation::Statement::sum(const std::vector<Item> &items) {
    qint64 total = 0;
    for (const Item &item : items)
        total += item.amount;
    return total;
}

// --- Statements in ---

BankReconciliation::Import BankReconciliation::importFile(const QString &path,
                                                          const std::optional<StatementColumns> &columns,
                                                          const QString &saveAs) {
    // Columns passed in are used as they are. Otherwise the sheet's heading row is detected and
    // its columns are used, and a sheet with no heading is refused. A failed read still hands back
    // the columns it tried. A sheet that cannot be read becomes a refusal with its own message
    // instead of an exception.
    Import result;
    try {
        const SheetGrid grid = SheetReader::readFile(path);
        StatementColumns chosen;
        if (columns) {
            chosen = *columns;
        } else {
            const StatementHeading heading = StatementHeading::detect(grid);
            if (heading.row < 0) {
                static_cast<Outcome &>(result) = Outcome::refusal(BankStatementFile::NoHeadingText);
                return result;
            }
            chosen = heading.columns;
        }
        const BankStatementFile::Read read = BankStatementFile::read(grid, chosen);
        if (!read.ok()) {
            static_cast<Outcome &>(result) = read;
            result.columns = chosen;
            return result;
        }
        return importLines(read.lines, chosen, saveAs);
    } catch (const SheetError &error) {
        static_cast<Outcome &>(result) = Outcome::refusal(error.message());
        return result;
    }
}

// Stores statement lines in one transaction and skips any line already in the table. The check
// reads only stored rows between the first and last line's days, so the lines are expected in date
// order. A line is a duplicate when its serial is non-empty and already stored, or when its day,
// in, out and balance all equal a stored row's. A line with no serial, 500 in, 0 out and balance
// 12000, on a day where that key exists, counts as a duplicate. A template name given here is
// saved in the same transaction.
BankReconciliation::Import BankReconciliation::importLines(const std::vector<StatementLine> &lines,
                                                           const StatementColumns &columns,
                                                           const QString &saveAs) {
    Import result;
    result.columns = columns;
    if (lines.empty()) {
        static_cast<Outcome &>(result) = Outcome::refusal(BankStatementFile::NoLinesText);
        return result;
    }
    try {
        Transaction tx(m_db);
        // What is in the books already, read inside the write: by 流水号, else by day, amounts and balance.
        QSet<QString> serials;
        QSet<QString> keys;
        const auto keyOf = [](const QString &day, qint64 in, qint64 out, qint64 balance) {
            return QStringLiteral("%1|%2|%3|%4").arg(day).arg(in).arg(out).arg(balance);
        };
        {
            ledgora::Statement st = m_db.prepare(QStringLiteral(
                "SELECT serial, idate, amount_in, amount_out, balance FROM customer_bank_statement "
                "WHERE idate BETWEEN ? AND ?"));
            st.bind(1, dayText(lines.front().date));
            st.bind(2, dayText(lines.back().date));
            while (st.next()) {
                if (!st.text(0).isEmpty())
                    serials.insert(st.text(0));
                keys.insert(keyOf(st.text(1), st.integer(2), st.integer(3), st.integer(4)));
            }
        }
        // Every line of one import gets the same import time.
        const QString now = AppClock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        BatchInsert insert(m_db, QStringLiteral("customer_bank_statement"),
                           {QStringLiteral("idate"), QStringLiteral("serial"), QStringLiteral("summary"),
                            QStringLiteral("counterparty"), QStringLiteral("amount_in"),
                            QStringLiteral("amount_out"), QStringLiteral("balance"),
                            QStringLiteral("imported")});
        for (const StatementLine &line : lines) {
            const QString day = dayText(line.date);
            const QString key = keyOf(day, line.in, line.out, line.balance);
            if ((!line.serial.isEmpty() && serials.contains(line.serial)) || keys.contains(key)) {
                ++result.duplicates;
                continue;
            }
            insert.add(
                {day, line.serial, line.summary, line.counterparty, line.in, line.out, line.balance, now});
            ++result.imported;
        }
        insert.finish();
        if (!saveAs.trimmed().isEmpty())
            storeTemplate(saveAs.trimmed(), columns);
        tx.commit();
        result.from = lines.front().date;
        result.to = lines.back().date;
        // The closing balance is the last line's, which again relies on date order.
        result.closingBalance = lines.back().balance;
    } catch (const DbError &error) {
        static_cast<Outcome &>(result) = Outcome::failure(error);
        // The counts are cleared so that a failed import reports nothing imported.
        result.imported = result.duplicates = 0;
    }
    return result;
}

QStringList BankReconciliation::templates() {
    QStringList names;
    ledgora::Statement st =
        m_db.prepare(QStringLiteral("SELECT name FROM customer_bank_templates ORDER BY name"));
    while (st.next())
        names << st.text(0);
    return names;
}

// The name is trimmed as saveTemplate trims it. A missing row gives nullopt; otherwise the stored
// text is parsed as a JSON object.
std::optional<StatementColumns> BankReconciliation::templateNamed(const QString &name) {
    const QVariant stored = m_db.scalar(
        QStringLiteral("SELECT columns FROM customer_bank_templates WHERE name=?"), {name.trimmed()});
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    return StatementColumns::fromJson(QJsonDocument::fromJson(stored.toString().toUtf8()).object());
}

// Replaces any template of the same name by deleting it first; both callers run this inside their
// own transaction.
void BankReconciliation::storeTemplate(const QString &name, const StatementColumns &columns) {
    m_db.exec(QStringLiteral("DELETE FROM customer_bank_templates WHERE name=?"), {name});
    m_db.exec(QStringLiteral("INSERT INTO customer_bank_templates (name, columns) VALUES (?, ?)"),
              {name, QString::fromUtf8(QJsonDocument(columns.toJson()).toJson(QJsonDocument::Compact))});
}

// A blank name, or columns that StatementColumns::problem objects to, are refused before anything
// is written.
Outcome BankReconciliation::saveTemplate(const QString &name, const StatementColumns &columns) {
    if (name.trimmed().isEmpty())
        return Outcome::refusal(EmptyTemplateNameText);
    if (const QString problem = columns.problem(); !problem.isEmpty())
        return Outcome::refusal(problem);
    try {
        Transaction tx(m_db);
        storeTemplate(name.trimmed(), columns);
        tx.commit();
        return {};
    } catch (const DbError &error) {
        return Outcome::failure(error);
    }
}

// --- Ticking off ---

std::optional<QDate> BankReconciliation::statementStart() {
    // The first statement day. It is nullopt when the table is empty, since min() over no rows is
    // NULL.
    const QVariant first = m_db.scalar(QStringLiteral("SELECT min(idate) FROM customer_bank_statement"));
    if (first.isNull() || !first.isValid())
        return std::nullopt;
    return dayOf(first.toString());
}

// Pairs each unticked statement line with at most one unticked ledger row of the same signed
// amount, dated within days on either side, and stores the pairs as automatic ticks in one
// transaction. Lines are taken in date order and the nearest row wins. At equal distance, a row
// whose partner name is contained in the line's counterparty, or the other way round, beats one
// that is not. With days 3, a line of 500 in on day 10 considers rows of +500 dated days 7 to 13;
// if rows on day 9 and day 11 tie, the named one is picked.
BankReconciliation::Matched BankReconciliation::autoMatch(int days) {
    Matched result;
    // A negative window is treated as 0, which allows only rows on the line's own day.
    days = std::max(days, 0);
    try {
        Transaction tx(m_db);
        const std::optional<QDate> start = statementStart();
        // With no statements there is nothing to match, and every count stays zero.
        if (!start) {
            tx.commit();
            return result;
        }
        // Unticked ledger rows by signed amount, each amount's rows by date.
        QHash<qint64, std::vector<Candidate>> byAmount;
        {
            ledgora::Statement st = m_db.prepare(
                QStringLiteral("SELECT b.帐款编号, b.录入时间, b.客户名称, b.金额 ") + LiveLedgerRows +
                QStringLiteral(
                    " AND NOT EXISTS (SELECT 1 FROM customer_bank_ticks t WHERE t.ledger_id=b.帐款编号) "
                    "ORDER BY b.录入时间, b.帐款编号"));
            // A row booked a few days before the first statement line may be on it.
            st.bind(1, dayText(start->addDays(-days)));
            // Rows arrive ordered by date, so each amount's vector is sorted, which the
            // lower_bound below needs.
            while (st.next())
                byAmount[st.integer(3)].push_back({st.integer(0), dayOf(st.text(1)), st.text(2)});
        }
        std::vector<std::pair<qint64, qint64>> ticks; // statement line, ledger row
        ledgora::Statement st = m_db.prepare(QStringLiteral(
            "SELECT s.id, s.idate, s.counterparty, s.amount_in, s.amount_out FROM customer_bank_statement s "
            "WHERE NOT EXISTS (SELECT 1 FROM customer_bank_ticks t WHERE t.statement_id=s.id) ORDER BY "
            "s.idate, s.id"));
        while (st.next()) {
            const QDate date = dayOf(st.text(1));
            const QString party = st.text(2);
            // Ledger amounts are signed, so a line's in minus out is what gets compared with them;
            // a line that comes to zero never matches.
            const qint64 signedAmount = st.integer(3) - st.integer(4);
            const auto found = byAmount.find(signedAmount);
            Candidate *best = nullptr;
            qint64 bestGap = 0;
            bool bestNamed = false;
            if (found != byAmount.end() && signedAmount != 0) {
                std::vector<Candidate> &rows = *found;
                // Starts at the first row dated on or after the window's first day and stops after
                // the window's last day.
                auto it = std::lower_bound(rows.begin(), rows.end(), date.addDays(-days),
                                           [](const Candidate &c, const QDate &d) { return c.date < d; });
                for (; it != rows.end() && it->date <= date.addDays(days); ++it) {
                    if (it->taken)
                        continue;
                    const qint64 gap = std::abs(it->date.daysTo(date));
                    const bool named = !it->partner.isEmpty() && !party.isEmpty() &&
                                       (party.contains(it->partner) || it->partner.contains(party));
                    // At equal distance the earlier row is kept, unless a later one is named and
                    // the kept one is not; among equal rows, the earliest therefore wins.
                    if (!best || gap < bestGap || (gap == bestGap && named && !bestNamed)) {
                        // Points into the vector, which is not resized while lines are read, so
                        // the pointer stays valid until taken is set.
                        best = &*it;
                        bestGap = gap;
                        bestNamed = named;
                    }
                }
            }
            if (best) {
                best->taken = true;
                ticks.emplace_back(st.integer(0), best->id);
            } else {
                ++result.statementUnmatched;
            }
        }
        BatchInsert insert(
            m_db, QStringLiteral("customer_bank_ticks"),
            {QStringLiteral("statement_id"), QStringLiteral("ledger_id"), QStringLiteral("how")});
        for (const auto &[line, row] : ticks)
            insert.add({line, row, QStringLiteral("auto")});
        insert.finish();
        result.matched = static_cast<int>(ticks.size());
        // Only the rows loaded above count as unmatched ledger rows, that is, rows dated from days
        // before the first statement day onwards.
        for (const auto &rows : std::as_const(byAmount))
            for (const Candidate &c : rows)
                result.ledgerUnmatched += c.taken ? 0 : 1;
        tx.commit();
    } catch (const DbError &error) {
        // A failure clears every count before recording the engine's message.
        result = {};
        static_cast<Outcome &>(result) = Outcome::failure(error);
    }
    return result;
}

// Ticks one statement line by hand against ledger rows whose amounts add up to the line's in minus
// out. It refuses when the line or any row is gone, when the line or a row is already ticked, or
// when the sums differ. Duplicate ids are collapsed first, so a row listed twice counts only once.
// A line of 300 in with rows of 100 and 200 is ticked; rows of 100 and 150 are refused, with 250
// and 300 shown in the message.
Outcome BankReconciliation::tick(qint64 statementId, const QList<qint64> &ledgerIds) {
    if (ledgerIds.isEmpty())
        return Outcome::refusal(GoneText);
    try {
        Transaction tx(m_db);
        const std::vector<QVariantMap> line = m_db.rows(
            QStringLiteral("SELECT amount_in - amount_out AS amount FROM customer_bank_statement WHERE id=?"),
            {statementId});
        // Every refusal returns before commit, and no tick has been inserted at that point.
        if (line.empty())
            return Outcome::refusal(GoneText);
        if (m_db.scalar(QStringLiteral("SELECT count(*) FROM customer_bank_ticks WHERE statement_id=?"),
                        {statementId})
                .toInt() > 0)
            return Outcome::refusal(AlreadyTickedText);
        qint64 total = 0;
        const QSet<qint64> distinct(ledgerIds.begin(), ledgerIds.end());
        for (const qint64 id : distinct) {
            const std::vector<QVariantMap> row = m_db.rows(
                QStringLiteral(
                    "SELECT 金额, (SELECT count(*) FROM customer_bank_ticks t WHERE t.ledger_id=b.帐款编号) "
                    "AS ticked FROM customer_lsz_bank b WHERE b.帐款编号=? AND b.hr=0 AND b.hrfix=0"),
                {id});
            // A row that is missing, reversed or itself a reversal is reported as gone.
            if (row.empty())
                return Outcome::refusal(GoneText);
            if (row.front().value(QStringLiteral("ticked")).toInt() > 0)
                return Outcome::refusal(AlreadyTickedText);
            total += row.front().value(QStringLiteral("金额")).toLongLong();
        }
        const qint64 wanted = line.front().value(QStringLiteral("amount")).toLongLong();
        if (total != wanted)
            return Outcome::refusal(
                NotBalancedText.arg(Money::fromFen(total).toFixed(), Money::fromFen(wanted).toFixed()));
        // Ticks are inserted only after every check has passed, and all of them are marked hand.
        for (const qint64 id : distinct)
            m_db.exec(QStringLiteral(
                          "INSERT INTO customer_bank_ticks (statement_id, ledger_id, how) VALUES (?, ?, ?)"),
                      {statementId, id, QStringLiteral("hand")});
        tx.commit();
        return {};
    } catch (const DbError &error) {
        return Outcome::failure(error);
    }
}

// Removes every tick of the line, whichever way it was made; a line with no tick also returns
// success.
Outcome BankReconciliation::untick(qint64 statementId) {
    try {
        Transaction tx(m_db);
        m_db.exec(QStringLiteral("DELETE FROM customer_bank_ticks WHERE statement_id=?"), {statementId});
        tx.commit();
        return {};
    } catch (const DbError &error) {
        return Outcome::failure(error);
    }
}

// Static, and works on the caller's database without a transaction or error handling of its own.
// It drops the tick of every statement line paired with any row of the voucher number, together
// with that line's other rows.
void BankReconciliation::untickVoucher(Database &db, const QString &number) {
    // The whole tick of a line goes: its other rows no longer add up to it.
    db.exec(QStringLiteral("DELETE FROM customer_bank_ticks WHERE statement_id IN ("
                           "SELECT t.statement_id FROM customer_bank_ticks t JOIN customer_lsz_bank b "
                           "ON b.帐款编号=t.ledger_id WHERE b.单据编号=?)"),
            {number});
}

// Lists statement lines between from and to, unticked lines first and then by day. An invalid date
// leaves that end open through a bound that every yyyy-MM-dd day passes. show filters by tick
// state after the rows are read.
std::vector<BankReconciliation::StatementRow> BankReconciliation::statementRows(const QDate &from,
                                                                                const QDate &to, Show show) {
    std::vector<StatementRow> rows;
    ledgora::Statement st = m_db.prepare(QStringLiteral(
        "SELECT s.id, s.idate, s.serial, s.summary, s.counterparty, s.amount_in, s.amount_out, s.balance, "
        "CASE WHEN EXISTS (SELECT 1 FROM customer_bank_ticks t WHERE t.statement_id=s.id) THEN 1 ELSE 0 END "
        "AS ticked "
        "FROM customer_bank_statement s WHERE s.idate >= ? AND s.idate <= ? ORDER BY ticked, s.idate, s.id"));
    st.bind(1, from.isValid() ? dayText(from) : QStringLiteral("0000-00-00"));
    st.bind(2, to.isValid() ? dayText(to) : QStringLiteral("9999-99-99"));
    while (st.next()) {
        StatementRow row{st.integer(0), dayOf(st.text(1)), st.text(2),    st.text(3),        st.text(4),
                         st.integer(5), st.integer(6),     st.integer(7), st.integer(8) != 0};
        if ((show == Show::Ticked && !row.ticked) || (show == Show::Unticked && row.ticked))
            continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Lists live ledger rows up to to, unticked rows first. Without from, the list starts at the first
// statement day, or has no lower bound when there are no statements. statementId is the line a row
// is ticked to, or 0 when it is unticked, and show filters on it.
std::vector<BankReconciliation::LedgerRow> BankReconciliation::ledgerRows(const QDate &from, const QDate &to,
                                                                          Show show) {
    std::vector<LedgerRow> rows;
    const QDate first = from.isValid() ? from : statementStart().value_or(QDate());
    ledgora::Statement st = m_db.prepare(
        QStringLiteral(
            "SELECT b.帐款编号, b.录入时间, b.单据编号, b.摘要, b.客户名称, b.金额, "
            "COALESCE((SELECT t.statement_id FROM customer_bank_ticks t WHERE t.ledger_id=b.帐款编号), 0) "
            "AS line ") +
        LiveLedgerRows +
        QStringLiteral(
            " AND substr(b.录入时间,1,10) <= ? ORDER BY CASE WHEN EXISTS (SELECT 1 FROM "
            "customer_bank_ticks t WHERE t.ledger_id=b.帐款编号) THEN 1 ELSE 0 END, b.录入时间, b.帐款编号"));
    st.bind(1, first.isValid() ? dayText(first) : QStringLiteral("0000-00-00"));
    st.bind(2, to.isValid() ? dayText(to) : QStringLiteral("9999-99-99"));
    while (st.next()) {
        LedgerRow row{st.integer(0), dayOf(st.text(1)), st.text(2),   st.text(3),
                      st.text(4),    st.integer(5),     st.integer(6)};
        if ((show == Show::Ticked && row.statementId == 0) ||
            (show == Show::Unticked && row.statementId != 0))
            continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

// --- 余额调节表 ---

BankReconciliation::Statement BankReconciliation::reconcile(const QDate &date) {
    // Builds the adjustment statement for date. It holds the ledger's and the bank's balances on
    // that day and every item on either side that no tick has settled yet; finish then turns these
    // into the two adjusted balances.
    Statement out;
    out.date = date;
    const QString day = dayText(date);
    // The ledger on that day: today's kept balance less what was booked after it.
    const qint64 later = m_db.scalar(QStringLiteral("SELECT COALESCE(SUM(金额), 0) FROM customer_lsz_bank "
                                                    "WHERE substr(录入时间,1,10) > ?"),
                                     {day})
                             .toLongLong();
    // A kept balance of 10000 fen with 1500 booked after the day gives a ledger balance of 8500 on
    // that day.
    out.ledgerBalance = MoneyAccount::of(MoneyAccount::Id::Bank).balance(m_db).fen() - later;
    const QVariant bank =
        m_db.scalar(QStringLiteral("SELECT balance FROM customer_bank_statement WHERE idate <= ? "
                                   "ORDER BY idate DESC, id DESC LIMIT 1"),
                    {day});
    // The bank balance is that of the last line on or before the day, with the highest id winning
    // among lines of the same day; with no such line it is 0.
    out.statementBalance = bank.isValid() && !bank.isNull() ? bank.toLongLong() : 0;
    const std::optional<QDate> start = statementStart();
    // With no statements there are no items to list, so only the two balances go to finish.
    if (!start)
        return finish(out);
    // A tick settles its line and rows on the day when all of them happened by then; until that day
    // each side is still outstanding.
    QSet<qint64> settled;
    QHash<qint64, qint64> lineOfRow;
    {
        QHash<qint64, QString> latest;
        ledgora::Statement st = m_db.prepare(QStringLiteral(
            "SELECT t.statement_id, t.ledger_id, s.idate, COALESCE(substr(b.录入时间,1,10), s.idate) "
            "FROM customer_bank_ticks t JOIN customer_bank_statement s ON s.id=t.statement_id "
            // A row a year-end archived was ticked before it: its line stays ticked.
            "LEFT JOIN customer_lsz_bank b ON b.帐款编号=t.ledger_id"));
        while (st.next()) {
            const qint64 line = st.integer(0);
            lineOfRow.insert(st.integer(1), line);
            QString &last = latest[line];
            // A line's settling day is the latest of its own day and its rows' days; a row no
            // longer in the ledger counts with the line's day. A line on day 3 ticked to rows on
            // days 1 and 5 settles on day 5, so reconciling on day 4 keeps the line and both rows
            // outstanding.
            last = std::max({last, st.text(2), st.text(3)});
        }
        for (auto it = latest.cbegin(); it != latest.cend(); ++it)
            if (it.value() <= day)
                settled.insert(it.key());
    }
    {
        ledgora::Statement st = m_db.prepare(QStringLiteral(
            "SELECT id, idate, amount_in, amount_out, summary, serial FROM customer_bank_statement "
            "WHERE idate <= ? ORDER BY idate, id"));
        st.bind(1, day);
        while (st.next()) {
            // Unsettled lines go by sign into received or paid, stored as positive amounts; a line
            // that comes to zero goes into neither list.
            if (settled.contains(st.integer(0)))
                continue;
            const qint64 amount = st.integer(2) - st.integer(3);
            const Item item{dayOf(st.text(1)), amount >= 0 ? amount : -amount, st.text(4), st.text(5)};
            if (amount > 0)
                out.bankReceivedNotBooked.push_back(item);
            else if (amount < 0)
                out.bankPaidNotBooked.push_back(item);
        }
    }
    {
        // The ledger's side: its rows since the statements begin, and older ones the statements ticked.
        ledgora::Statement st = m_db.prepare(QStringLiteral(
            "SELECT b.帐款编号, b.录入时间, b.金额, b.摘要, b.单据编号 FROM customer_lsz_bank b "
            "WHERE b.hr=0 AND b.hrfix=0 AND substr(b.录入时间,1,10) <= ? AND (substr(b.录入时间,1,10) >= ? "
            "OR EXISTS (SELECT 1 FROM customer_bank_ticks t WHERE t.ledger_id=b.帐款编号)) "
            "ORDER BY b.录入时间, b.帐款编号"));
        st.bind(1, day);
        st.bind(2, dayText(*start));
        while (st.next()) {
            // Rows of a settled tick are skipped; rows ticked to a line that is not settled yet
            // stay outstanding.
            const auto line = lineOfRow.constFind(st.integer(0));
            if (line != lineOfRow.cend() && settled.contains(line.value()))
                continue;
            const qint64 amount = st.integer(2);
            const Item item{dayOf(st.text(1)), amount >= 0 ? amount : -amount, st.text(3), st.text(4)};
            if (amount > 0)
                out.bookedNotReceived.push_back(item);
            else if (amount < 0)
                out.bookedNotPaid.push_back(item);
        }
    }
    return finish(out);
}

// Adds to each balance what only the other side has seen. adjustedLedger is the ledger balance
// plus received-not-booked minus paid-not-booked, and adjustedStatement is the statement balance
// plus booked-not-received minus booked-not-paid. Ledger 8500 with 500 received by the bank gives
// 9000, and statement 8800 with 200 booked but not received also gives 9000.
BankReconciliation::Statement &BankReconciliation::finish(Statement &s) {
    s.adjustedLedger =
        s.ledgerBalance + Statement::sum(s.bankReceivedNotBooked) - Statement::sum(s.bankPaidNotBooked);
    s.adjustedStatement =
        s.statementBalance + Statement::sum(s.bookedNotReceived) - Statement::sum(s.bookedNotPaid);
    return s;
}

} // namespace ledgora

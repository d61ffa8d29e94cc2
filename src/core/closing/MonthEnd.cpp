/*
 * Runs a month-end closing. close checks the request and asks for confirmation; run then repeats
 * the check inside a transaction and builds the profit and loss statement, the asset statement and
 * the sales statistics. It stores both grids in customer_yjbackup, keeps the sums, moves the
 * period start past the closing date, counts the month-end and lists it in customer_yjlist.
 * Progress is reported on a 0 to 300 scale, a hundred per part, and any DbError becomes a failure
 * Outcome.
 */
#include "MonthEnd.h"

#include "AssetStatement.h"
#include "ClosingSums.h"
#include "ProfitLossStatement.h"
#include "SalesStatistics.h"
#include "books/BookState.h"
#include "db/Database.h"
#include "db/Transaction.h"

namespace ledgora {

const QStringList MonthEnd::MonthNames = {
    QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),   QStringLiteral("四月"),
    QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"),   QStringLiteral("八月"),
    QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};

const QString MonthEnd::NotInUseText = QStringLiteral("未开帐,不需要结算");
const QString MonthEnd::EmptyNameText = QStringLiteral("本月份名称不能为空。");
const QString MonthEnd::BadDateText = QStringLiteral("日期输入错误，请检查。");
const QString MonthEnd::BeforeStartText = QStringLiteral("结算日期不能小于本月开始日期。");
const QString MonthEnd::ReservedNameText = QStringLiteral("请不要使用类似:本月 的关键名称");
const QString MonthEnd::NameTakenText = QStringLiteral("该月名称已存在");
const QString MonthEnd::TooManyText = QStringLiteral("一年中只能做12次月结算");
const QString MonthEnd::ConfirmText = QStringLiteral("请再次确定进行月结算操作。");
const QString MonthEnd::DoneText = QStringLiteral("月结算完毕。");

// A date equal to the period's start is accepted, which gives a one-day period.
QString MonthEnd::dateRefusal(const QDate &date, const QDate &periodStart) {
    if (!date.isValid())
        return BadDateText;
    if (date < periodStart)
        return BeforeStartText;
    return {};
}

// The order of the checks decides which refusal is reported. For example, an empty name on books
// not yet in use reports NotInUseText. The reserved-name test is an exact match only.
QString MonthEnd::check(const Request &request, const QDate &today) const {
    const BookState state(m_db);
    if (!state.inUse())
        return NotInUseText;
    if (request.name.isEmpty())
        return EmptyNameText;
    if (const QString refusal = dateRefusal(request.date, state.periodStart(today)); !refusal.isEmpty())
        return refusal;
    if (request.name == QStringLiteral("本月"))
        return ReservedNameText;
    if (m_db.scalar(QStringLiteral("SELECT 1 FROM customer_yjlist WHERE monthname=? LIMIT 1"), {request.name})
            .isValid())
        return NameTakenText;
    if (state.monthEndCount() >= PerYear)
        return TooManyText;
    return {};
}

Outcome MonthEnd::close(const Request &request, const QDate &today, const Asker &ask,
                        const ClosingProgress &progress) {
    try {
        // This first check runs outside any transaction, so the question is asked only for a
        // request that passed. Declining returns without touching the books.
        if (const QString refusal = check(request, today); !refusal.isEmpty())
            return Outcome::refusal(refusal);
    } catch (const DbError &error) {
        return Outcome::failure(error);
    }
    if (!ask.confirmed(ConfirmText))
        return Outcome::declinedAt(ConfirmText);
    if (progress)
        progress(0, 300);
    return run(request, today, progress);
}

Outcome MonthEnd::run(const Request &request, const QDate &today, const ClosingProgress &progress) {
    try {
        Transaction transaction(m_db);
        // Checked again after the question, inside the transaction, because the books can change
        // while the question is open.
        if (const QString refusal = check(request, today); !refusal.isEmpty())
            return Outcome::refusal(refusal);
        BookState state(m_db);
        const DateRange period{state.periodStart(today), request.date};
        const QString kept = state.keptCategoryId();
        const int count = state.monthEndCount();

        // Three parts of the work: the two statements and the sales statistics.
        const auto part = [&progress](int index) {
            return [&progress, index](int done, int total) {
                if (progress && total > 0)
                    progress(index * 100 + done * 100 / total, 300);
            };
        };
        const std::vector<SubjectTree::Row> categories = SubjectTree::readRows(m_db);
        // The sums are read before either statement is built. The asset statement's partner-table
        // refill happens inside this same transaction.
        const ClosingSums sums = ClosingSums::of(m_db, period);
        const ProfitLossStatement::Result profitLoss =
            ProfitLossStatement::build(m_db, categories, kept, sums, part(0));
        const AssetStatement::Result assets =
            AssetStatement::build(m_db, period, categories, sums.partners, part(1));
        // The name of the table the statistics went into is recorded in customer_yjlist below.
        const QString salesTable = SalesStatistics::store(m_db, period);
        if (progress)
            progress(299, 300);

        const QString start = period.start.toString(Qt::ISODate);
        const QString end = period.end.toString(Qt::ISODate);
        // Deleting first means a backup row for the same start and end is replaced, never doubled.
        m_db.exec(QStringLiteral("DELETE FROM customer_yjbackup WHERE idatestart=? AND idateend=?"),
                  {start, end});
        m_db.exec(QStringLiteral("INSERT INTO customer_yjbackup(idatestart,idatename,syb_backup,zcb_backup,"
                                 "idateend,syb_kmidlist,zc_gdzclist) VALUES(?,?,?,?,?,?,?)"),
                  {start, request.name, profitLoss.grid.serialise(), assets.grid.serialise(), end,
                   profitLoss.ids.join(u'\n'), assets.fixedAssetIds.join(u'\n')});
        // The sums are kept under the closing date, and the next period starts the day after it.
        // The next ClosingSums::of then finds these sums by looking up its start minus one day.
        sums.keep(m_db, period.end);
        state.setPeriodStart(period.end.addDays(1));
        state.setMonthEndCount(count + 1);
        m_db.exec(
            QStringLiteral(
                "INSERT INTO customer_yjlist(monthname,istartdate,ienddate,xsybbtablename) VALUES(?,?,?,?)"),
            {request.name, start, end, salesTable});
        // Commit comes only after the last write, so the stored grids, kept sums, new period
        // start, count and list row go in together.
        transaction.commit();
        if (progress)
            progress(300, 300);
        return {};
    } catch (const DbError &error) {
        return Outcome::failure(error);
    }
}

} // namespace ledgora

/*
 * Lists, rereads and deletes the drafts in customer_cg, and builds the texts the draft list shows.
 * list counts every draft first, then narrows the shared SELECT by the chosen filter. toRow turns
 * each result map into a Row with a short date. A filter only narrows the list when it is one of
 * filters()' entries.
 */
#include "DraftList.h"

#include "db/Database.h"
#include "db/SettingsStore.h"

#include <QVariantMap>

namespace ledgora {

namespace {

// Shared by list and row, so both read the columns that toRow looks up by name.
const QString SelectDrafts = QStringLiteral("SELECT 编号, 日期, 单据类型, 说明 FROM customer_cg");

// The types the expense-handling filter lets through: the six voucher kinds and three older asset types.
const QVariantList &expenseTypes() {
    // There are nine types, matching the nine placeholders in list's IN clause; any type added
    // here needs another "?" there.
    static const QVariantList types = {
        QStringLiteral("固定资产折旧"), QStringLiteral("固定资产变卖"), QStringLiteral("固定资产购置"),
        QStringLiteral("提现转帐"),     QStringLiteral("往来支出"),     QStringLiteral("现金支出"),
        QStringLiteral("收入单"),       QStringLiteral("付款单"),       QStringLiteral("收款单"),
    };
    return types;
}

// A date that SettingsStore cannot parse is shown as stored instead of blank.
QString shortDate(const QString &stored) {
    const QDate date = SettingsStore::parseDate(stored);
    return date.isValid() ? SettingsStore::formatDate(date) : stored;
}

DraftList::Row toRow(const QVariantMap &row) {
    return {row.value(QStringLiteral("编号")).toLongLong(),
            shortDate(row.value(QStringLiteral("日期")).toString()),
            row.value(QStringLiteral("单据类型")).toString(), row.value(QStringLiteral("说明")).toString()};
}

} // namespace

const QString DraftList::All = QStringLiteral("全部");
const QString DraftList::ExpenseDrafts = QStringLiteral("<费用处理草稿>");
const QString DraftList::PostedQuestion = QStringLiteral("单据已过帐，是否删除草稿？");
const QString DraftList::DeleteQuestion = QStringLiteral("删除后将不能恢复，是否继续？");

const QStringList &DraftList::filters() {
    static const QStringList entries = {All, QStringLiteral("收款单"), QStringLiteral("付款单"),
                                        QStringLiteral("提现转帐"), ExpenseDrafts};
    return entries;
}

DraftList::Listing DraftList::list(Database &db, const QString &filter) {
    Listing listing;
    // Counted before any filter applies, so allCount never shrinks with the filter.
    listing.allCount = db.scalar(QStringLiteral("SELECT COUNT(*) FROM customer_cg")).toInt();

    QString sql = SelectDrafts;
    QVariantList params;
    if (filter == ExpenseDrafts) {
        sql += QStringLiteral(" WHERE 单据类型 IN (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        params = expenseTypes();
    } else if (filter != All && filters().contains(filter)) {
        sql += QStringLiteral(" WHERE 单据类型=?");
        params = {filter};
    }
    sql += QStringLiteral(" ORDER BY 编号");
    for (const QVariantMap &row : db.rows(sql, params))
        listing.rows.push_back(toRow(row));
    return listing;
}

std::optional<DraftList::Row> DraftList::row(Database &db, qint64 id) {
    const std::vector<QVariantMap> rows = db.rows(SelectDrafts + QStringLiteral(" WHERE 编号=?"), {id});
    if (rows.empty())
        return std::nullopt;
    return toRow(rows.front());
}

bool DraftList::remove(Database &db, qint64 id) {
    // exec's count of changed rows is 0 when the id was already gone, which gives false.
    return db.exec(QStringLiteral("DELETE FROM customer_cg WHERE 编号=?"), {id}) > 0;
}

QString DraftList::countText(int shown, int all) {
    return QStringLiteral("当前草稿总数：%1         全部草稿总数：%2").arg(shown).arg(all);
}

QString DraftList::refusal(Action action, int listed, int selectedRow) {
    // The empty-list check runs first, so its message wins over a missing selection; with listed 3
    // and selectedRow 3 the answer is 请选择一张草稿.
    if (listed <= 0)
        return action == Action::Reopen ? QStringLiteral("没有草稿可以调出")
                                        : QStringLiteral("没有草稿可以删除");
    if (selectedRow < 0 || selectedRow >= listed)
        return QStringLiteral("请选择一张草稿");
    return {};
}

} // namespace ledgora

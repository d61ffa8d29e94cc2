/*
 * Maps a bank statement's columns, by their heading text in the sheet, to the fields of a
 * StatementColumns, and finds the heading row in a sheet. One table of fields, each with a JSON
 * key, a member pointer and its usual heading names, drives key lookup, JSON round trips and
 * detection alike. detect guesses the columns of an unknown sheet from the usual names; locate
 * finds the row that carries a given choice. Both search only the first rows and compare headings
 * after normalized strips spaces and a trailing note.
 */
#include "StatementColumns.h"

#include "import/SheetGrid.h"

#include <QRegularExpression>

namespace ledgora {

namespace {

// How far down a statement's heading may stand, below the bank's title lines.
constexpr int HeadingSearchRows = 40;

struct Field {
    const char *key;
    // Lets one loop read or write any field of a StatementColumns by table row instead of naming
    // each member.
    QString StatementColumns::*member;
    QStringList names; // the usual headings, the likeliest first
};

const std::vector<Field> &fields() {
    // The order of this table is the order of keys() and of the fields written by toJson.
    static const std::vector<Field> all = {
        {"date",
         &StatementColumns::date,
         {QStringLiteral("交易日期"), QStringLiteral("记账日期"), QStringLiteral("日期"),
          QStringLiteral("交易时间"), QStringLiteral("入账日期"), QStringLiteral("记账时间")}},
        {"summary",
         &StatementColumns::summary,
         {QStringLiteral("摘要"), QStringLiteral("用途"), QStringLiteral("附言"), QStringLiteral("交易摘要"),
          QStringLiteral("交易说明"), QStringLiteral("说明"), QStringLiteral("交易用途"),
          QStringLiteral("备注")}},
        {"counterparty",
         &StatementColumns::counterparty,
         {QStringLiteral("对方户名"), QStringLiteral("对方账户名称"), QStringLiteral("对方帐户名称"),
          QStringLiteral("对方名称"), QStringLiteral("对方单位"), QStringLiteral("收/付方名称")}},
        {"balance",
         &StatementColumns::balance,
         {QStringLiteral("余额"), QStringLiteral("账户余额"), QStringLiteral("帐户余额"),
          QStringLiteral("当前余额")}},
        {"serial",
         &StatementColumns::serial,
         {QStringLiteral("流水号"), QStringLiteral("交易流水号"), QStringLiteral("凭证号"),
          QStringLiteral("交易流水"), QStringLiteral("柜员流水号")}},
        {"in",
         &StatementColumns::in,
         {QStringLiteral("贷方发生额"), QStringLiteral("收入"), QStringLiteral("收款金额"),
          QStringLiteral("收入金额"), QStringLiteral("贷方金额"), QStringLiteral("存入金额")}},
        {"out",
         &StatementColumns::out,
         {QStringLiteral("借方发生额"), QStringLiteral("支出"), QStringLiteral("付款金额"),
          QStringLiteral("支出金额"), QStringLiteral("借方金额"), QStringLiteral("支取金额")}},
        {"amount",
         &StatementColumns::amount,
         {QStringLiteral("交易金额"), QStringLiteral("发生额"), QStringLiteral("金额")}},
        {"flag",
         &StatementColumns::flag,
         {QStringLiteral("借贷标志"), QStringLiteral("借/贷"), QStringLiteral("借贷"),
          QStringLiteral("收支标志"), QStringLiteral("借贷方向")}},
    };
    return all;
}

// An unknown key gives nullptr, so field() answers empty text and setField() does nothing.
const Field *fieldOf(const QString &key) {
    for (const Field &f : fields())
        if (key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

} // namespace

const QStringList &StatementColumns::keys() {
    static const QStringList all = [] {
        QStringList out;
        for (const Field &f : fields())
            out << QString::fromLatin1(f.key);
        return out;
    }();
    return all;
}

QString StatementColumns::field(const QString &key) const {
    const Field *f = fieldOf(key);
    return f ? this->*(f->member) : QString();
}

void StatementColumns::setField(const QString &key, const QString &heading) {
    if (const Field *f = fieldOf(key))
        this->*(f->member) = heading;
}

// The rules are checked in order and the first broken one is returned; empty text means usable. A
// date and a balance are required, then either in and out together or a single amount, never both
// kinds.
QString StatementColumns::problem() const {
    if (date.isEmpty())
        return QStringLiteral("请选择对账单的日期列。");
    if (balance.isEmpty())
        return QStringLiteral("请选择对账单的余额列。");
    const bool twoColumns = !in.isEmpty() && !out.isEmpty();
    if (!twoColumns && amount.isEmpty())
        return QStringLiteral("请选择对账单的收入（贷方）和支出（借方）两列，或者一个金额列。");
    if (twoColumns && !amount.isEmpty())
        return QStringLiteral("收入、支出两列和单个金额列只能选择一种。");
    return {};
}

QJsonObject StatementColumns::toJson() const {
    QJsonObject json;
    // Blank fields are left out, and fromJson reads a missing key back as empty text, so a round
    // trip keeps the choice.
    for (const Field &f : fields())
        if (!(this->*(f.member)).isEmpty())
            json.insert(QString::fromLatin1(f.key), this->*(f.member));
    return json;
}

StatementColumns StatementColumns::fromJson(const QJsonObject &json) {
    StatementColumns columns;
    // toString on an absent or non-string value gives empty text, so a partial template loads with
    // those fields unset.
    for (const Field &f : fields())
        columns.*(f.member) = json.value(QString::fromLatin1(f.key)).toString();
    return columns;
}

QString StatementHeading::normalized(const QString &text) {
    // A note after the name: a unit, "（元）", or what the column means, "借方发生额（支取）".
    static const QRegularExpression unit(QStringLiteral(R"([（(][^（()）]*[)）]$)"));
    QString out = text;
    // Whitespace goes first, so "余额 （元） " also ends in its bracket and becomes "余额".
    out.remove(QRegularExpression(QStringLiteral(R"(\s)")));
    out.remove(unit);
    return out;
}

StatementHeading StatementHeading::detect(const SheetGrid &grid) {
    StatementHeading found;
    // Only the first HeadingSearchRows rows are looked at; a heading lower down is never found.
    const int rows = std::min(grid.rowCount(), HeadingSearchRows);
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = grid.row(r);
        QStringList names;
        for (const QString &cell : cells)
            names << normalized(cell);
        StatementColumns columns;
        for (const Field &f : fields()) {
            // Within a field the earliest name in its list wins, whatever column it stands in; the
            // cell's own trimmed text is kept, which normalizes back to the matched name.
            for (const QString &name : f.names) {
                const qsizetype at = names.indexOf(name);
                if (at >= 0) {
                    columns.*(f.member) = cells[at].trimmed();
                    break;
                }
            }
        }
        // Two amount columns win over one: a sheet may name both.
        if (!columns.in.isEmpty() && !columns.out.isEmpty()) {
            // The flag is dropped too, since it only qualifies a single amount column.
            columns.amount.clear();
            columns.flag.clear();
        }
        const bool amounts = (!columns.in.isEmpty() && !columns.out.isEmpty()) || !columns.amount.isEmpty();
        // A row qualifies by its date and amount columns alone; the balance column is not needed
        // here, though problem() asks for it later.
        if (!columns.date.isEmpty() && amounts) {
            found.row = r;
            found.headings = cells;
            found.columns = columns;
            return found;
        }
    }
    return found;
}

StatementHeading StatementHeading::locate(const SheetGrid &grid, const StatementColumns &columns) {
    StatementHeading found;
    QStringList wanted;
    for (const QString &key : StatementColumns::keys())
        if (const QString heading = columns.field(key); !heading.isEmpty())
            wanted << normalized(heading);
    // With nothing chosen there is nothing to look for, and the heading stays default-constructed.
    if (wanted.isEmpty())
        return found;
    const int rows = std::min(grid.rowCount(), HeadingSearchRows);
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = grid.row(r);
        QStringList names;
        for (const QString &cell : cells)
            names << normalized(cell);
        // Column positions and extra columns do not matter: the first row holding every chosen
        // heading wins, and the caller's columns are kept as given.
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString &w) { return names.contains(w); })) {
            found.row = r;
            found.headings = cells;
            found.columns = columns;
            return found;
        }
    }
    return found;
}

} // namespace ledgora

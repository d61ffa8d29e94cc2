#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ledgora {

class SheetGrid;

// Where a bank's statement file keeps its fields: each field by its heading text, as banks name them.
// The amounts stand in two columns (money in and money out), in one signed column, or in one column with
// a 借/贷 flag beside it. Kept as a named template (one per bank) for the next file of that bank.
struct StatementColumns {
    QString date;         // 交易日期, 记账日期, 日期 …
    QString summary;      // 摘要, 用途, 附言 …
    QString counterparty; // 对方户名, 对方账户名称 …
    QString balance;      // 余额, 账户余额 …
    QString serial;       // 流水号, 交易流水号, 凭证号 …
    QString in;           // money into the account: 贷方发生额, 收入, 收款金额 …
    QString out;          // money out of it: 借方发生额, 支出, 付款金额 …
    QString amount;       // one column for both: signed, or with `flag`
    QString flag;         // 借 (out) or 贷 (in) beside `amount`

    // The fields' keys as the template and `bank import` write them, in the window's order.
    static const QStringList &keys();
    QString field(const QString &key) const;
    void setField(const QString &key, const QString &heading);

    // Empty when the choice can read a statement; otherwise what is missing, in the program's words.
    QString problem() const;

    QJsonObject toJson() const;
    static StatementColumns fromJson(const QJsonObject &json);
    bool operator==(const StatementColumns &other) const = default;
};

// The heading row of a statement sheet and the columns found in it by their usual names.
struct StatementHeading {
    int row = -1;         // counted from 0; -1 when no row looks like a statement's heading
    QStringList headings; // that row's texts
    StatementColumns columns;

    // Finds the heading among the first rows: the row that names a date and an amount.
    static StatementHeading detect(const SheetGrid &grid);
    // Finds the row that holds every heading `columns` names; row -1 when none does.
    static StatementHeading locate(const SheetGrid &grid, const StatementColumns &columns);
    // The heading text without spaces and a note in brackets after it, such as "（元）" or "（支取）".
    static QString normalized(const QString &text);
};

} // namespace ledgora

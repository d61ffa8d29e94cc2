#pragma once

#include <QString>
#include <QStringList>

namespace ledgora {

class Database;

// Users' rights: one 0/1 column per right in `customer_qx`, one row per user (`xh`).
class Rights {
public:
    static constexpr const char *Login = "允许当前选择的员工登录Ledgoraqx";
    static constexpr const char *Opening = "期初建帐qx";
    static constexpr const char *Income = "收入单qx";
    static constexpr const char *CashExpense = "现金支出qx";
    static constexpr const char *PartnerExpense = "往来支出qx";
    static constexpr const char *Receipt = "收款单qx";
    static constexpr const char *Payment = "付款单qx";
    static constexpr const char *Transfer = "提现转帐qx";
    static constexpr const char *Reports = "统计与报表qx";
    static constexpr const char *Closing = "月年结算qx";
    static constexpr const char *Categories = "科目设置qx";
    static constexpr const char *Backup = "数据备份与恢复qx";
    static constexpr const char *SystemSettings = "系统设置qx";
    static constexpr const char *Partners = "往来单位qx";
    static constexpr const char *Staff = "内部职员qx";
    static constexpr const char *Drafts = "草稿qx";
    static constexpr const char *Admin = "admin";
    // Kept apart from `customer_qx`, in `customer_bank_qx` (xh, 银行对账qx).
    static constexpr const char *BankReconciliation = "银行对账qx";

    // Every right column, in the table's order, then the rights kept apart.
    static const QStringList &columns();
    // A right kept in a table of its own (`customer_bank_qx`) rather than in `customer_qx`.
    static bool keptApart(const QString &right);

    // The user "admin" holds every right without a query; anyone else holds a right when the
    // user's row has 1 in its column. An unknown right is never held.
    static bool has(Database &db, const QString &userNumber, const QString &right);
};

} // namespace ledgora

#pragma once

#include "JournalRow.h"
#include "VoucherLink.h"
#include "db/Statement.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledgora {

class Database;

// The income and expense journal: the cash ledger's receipts and payments for a range of days and
// optionally one handler, leaving out reversed vouchers and reversing entries.
class CashJournal {
public:
    static const QString AllHandlersText; // "全部"

    struct Result {
        std::vector<JournalRow> receipts; // amount above 0, oldest entry first
        std::vector<JournalRow> payments; // amount below 0, as a positive amount
        Money received;                   // 实际收款现金
        Money paid;                       // 实际付款现金, positive
        Money cash() const { return received - paid; }
    };

    explicit CashJournal(Database &db) : m_db(db) {}
    CashJournal(const CashJournal &) = delete;
    CashJournal &operator=(const CashJournal &) = delete;

    // "全部", then "<职员编号>-<职员姓名>" of every staff member. Throws DbError.
    QStringList handlers();
    // The rows dated start..end; `handler` "全部" (or empty) takes every handler, any other text only
    // the rows whose `操作员` equals it. One statement for both lists. Throws DbError.
    Result load(const QDate &start, const QDate &end, const QString &handler);

    // "<company><start>[ 至 <end>]现金日记       经手人：<handler>" (no range part for a single day).
    static QString title(const QString &company, const QDate &start, const QDate &end,
                         const QString &handler);
    // The voucher a double-click on the row opens; nullopt for a voucher missing from the register.
    static std::optional<VoucherLink> voucherFor(const JournalRow &row);
    // The totals as the window writes them: a number in its shortest form.
    static QString amountText(Money amount);

private:
    Database &m_db;
    std::optional<Statement> m_statements[2]; // every handler, one handler
};

} // namespace ledgora

#pragma once

#include "DateRange.h"
#include "PartnerLedgerRow.h"
#include "db/Statement.h"

#include <optional>
#include <vector>

namespace ledgora {

class Database;

// One partner's rows of the partner ledger, oldest entry first. Every query throws DbError.
class PartnerDetailLedger {
public:
    explicit PartnerDetailLedger(Database &db);
    PartnerDetailLedger(const PartnerDetailLedger &) = delete;
    PartnerDetailLedger &operator=(const PartnerDetailLedger &) = delete;

    // Every row of the partner whatever its date: the list on opening and after "显示全部".
    std::vector<PartnerLedgerRow> wholeHistory(const QString &partnerId);
    // The rows dated start..end (both included).
    std::vector<PartnerLedgerRow> rows(const QString &partnerId, const QDate &start, const QDate &end);

    // The dates "显示全部" puts in the fields: the first row's date (the period start when there is no
    // row) to today, or to the period start when today is earlier.
    static DateRange wholeHistoryRange(const std::vector<PartnerLedgerRow> &rows, const QDate &periodStart,
                                       const QDate &today);
    // "<partner> <start> 至 <end> 往来明细帐".
    static QString title(const QString &partnerName, const QDate &start, const QDate &end);
    // "(应收余额合计：<balance of the last row>)" for the print-out; 0.00 without rows.
    static QString printBalanceCaption(const std::vector<PartnerLedgerRow> &rows);

private:
    std::vector<PartnerLedgerRow> read(Statement &st);

    Database &m_db;
    std::optional<Statement> m_all;
    std::optional<Statement> m_range;
};

} // namespace ledgora

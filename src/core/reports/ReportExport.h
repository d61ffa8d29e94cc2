#pragma once

#include "CashFlowRow.h"
#include "CashJournal.h"
#include "ExportColumn.h"
#include "PartnerBalanceRow.h"
#include "PartnerLedgerRow.h"

#include <QVariantList>

#include <vector>

namespace ledgora {

class Database;

// "导出" of the four reports: the listed rows go into fresh scratch tables and DatasetToExcel writes
// them to `fileName`. Each returns the message to show and never throws.
class ReportExport {
public:
    static QString cashFlow(Database &db, const std::vector<CashFlowRow> &rows, const QString &fileName);
    // The rows in the grid's current order.
    static QString reconciliation(Database &db, const std::vector<PartnerBalanceRow> &rows,
                                  const QString &fileName);
    static QString partnerDetail(Database &db, const std::vector<PartnerLedgerRow> &rows,
                                 const QString &fileName);
    // A printable sheet: the title, the totals, then the receipts and the payments under their captions.
    static QString journal(Database &db, const QString &title, const CashJournal::Result &journal,
                           const QString &fileName);
    // Any other report's sheet: `rows` under `columns`, the same way.
    static QString sheet(Database &db, const QList<ExportColumn> &columns,
                         const std::vector<QVariantList> &rows, const QString &fileName);
};

} // namespace ledgora

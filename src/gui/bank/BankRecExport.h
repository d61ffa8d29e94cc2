#pragma once

#include "bank/BankReconciliation.h"

#include <QString>

namespace ledgora {

class Database;

// "导出Excel" of the 银行存款余额调节表: the title and the date, then both sides next to each other as the
// window shows them, then whether the balances agree. Goes through the export's scratch tables like the
// other reports' exports; returns the message to show and never throws.
class BankRecExport {
public:
    static QString write(Database &db, const QString &title, const BankReconciliation::Statement &statement,
                         const QString &fileName);
};

} // namespace ledgora

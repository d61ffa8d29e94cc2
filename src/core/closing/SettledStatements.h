#pragma once

#include "StatementGrid.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ledgora {

class Database;

// What the month-ends stored, for reading back: the settled months and each one's two statements.
class SettledStatements {
public:
    struct Month {
        qint64 number = 0; // 编号 in `customer_yjlist`
        QString name;
        QString start; // as stored
        QString end;
    };
    struct Statements {
        std::optional<StatementGrid> profitLoss; // absent when nothing readable was stored
        std::optional<StatementGrid> assets;
    };

    // Oldest first. Throws DbError.
    static std::vector<Month> months(Database &db);
    // Throws DbError.
    static Statements of(Database &db, const Month &month);
    // Both statements on one sheet under their titles; returns the message to show. Never throws.
    static QString exportTo(Database &db, const Statements &statements, const QString &fileName);

    static const QString ProfitLossTitle; // "损益表"
    static const QString AssetsTitle;     // "资产总计表"
};

} // namespace ledgora

#pragma once

#include "StatementColumns.h"
#include "db/Outcome.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ledgora {

class SheetGrid;

// One line of a bank statement. Amounts in fen.
struct StatementLine {
    int sheetRow = 0; // as the sheet counts rows, from 1
    QDate date;
    QString serial;
    QString summary;
    QString counterparty;
    qint64 in = 0;  // into the company's account (the bank's 贷方)
    qint64 out = 0; // out of it (the bank's 借方)
    qint64 balance = 0;
};

// Reads the lines of a statement sheet with a choice of columns, oldest first.
class BankStatementFile {
public:
    struct Read : Outcome {
        std::vector<StatementLine> lines;
    };

    static const QString NoHeadingText;    // no row names the chosen columns
    static const QString BadDateText;      // %1: sheet row, %2: the text
    static const QString BadAmountText;    // %1: sheet row, %2: the text
    static const QString BadFlagText;      // %1: sheet row, %2: the text
    static const QString BalanceBreakText; // %1: sheet row, %2: balance expected, %3: balance written
    static const QString NoLinesText;

    static Read read(const SheetGrid &grid, const StatementColumns &columns);

    // "2026-01-05", "2026/1/5", "20260105", "2026年1月5日", each with or without a time after it.
    static std::optional<QDate> parseDate(const QString &text);
    // "1,234.50", "-12.5", "¥1,234.50", "(12.50)"; empty text is 0. Fen.
    static std::optional<qint64> parseAmount(const QString &text);
};

} // namespace ledgora

#pragma once

#include "bank/BankReconciliation.h"

#include <QDate>
#include <QString>
#include <vector>

namespace ledgora {

// One line of a side of the 银行存款余额调节表, as the window, the print-out and the sheet show it.
struct ReconciliationLine {
    enum class Kind {
        Balance,  // the side's balance: 银行存款日记账余额, 银行对账单余额
        Section,  // 加：… or 减：… with the sum of its items
        Item,     // one item of the section above it
        Adjusted, // 调节后余额
        Blank     // keeps the sections of both sides level
    };
    Kind kind = Kind::Blank;
    QString caption; // Balance, Section, Adjusted
    QDate date;      // Item
    QString number;  // Item
    QString summary; // Item
    qint64 amount = 0;

    bool hasAmount() const { return kind != Kind::Blank; }
};

// The two sides of a reconciliation statement, line by line.
class ReconciliationLines {
public:
    static const QString LedgerBalanceCaption;    // 银行存款日记账余额
    static const QString StatementBalanceCaption; // 银行对账单余额
    static const QString AdjustedCaption;         // 调节后余额
    static const QString BalancedText;            // 余额相符

    explicit ReconciliationLines(const BankReconciliation::Statement &statement);

    // The ledger side (left) and the statement side (right), of equal length: the shorter section of
    // each pair filled with blank lines so that both sides' sections start on the same line.
    const std::vector<ReconciliationLine> &ledgerSide() const { return m_ledger; }
    const std::vector<ReconciliationLine> &statementSide() const { return m_statement; }

    // "余额相符", or "差额：X" (the adjusted ledger balance less the adjusted statement balance).
    static QString resultText(const BankReconciliation::Statement &statement);

private:
    std::vector<ReconciliationLine> m_ledger;
    std::vector<ReconciliationLine> m_statement;
};

} // namespace ledgora

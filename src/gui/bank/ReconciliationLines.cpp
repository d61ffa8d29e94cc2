/*
 * Lays out the two sides of the balance reconciliation statement line by line. Each side has a
 * balance line, then a 加 section and a 减 section, each a caption line carrying the section's sum
 * followed by one line per item, then the adjusted balance line. Sections are added in pairs, one
 * per side, and the shorter one is padded with Blank lines. Both vectors therefore stay the same
 * length, and each pair of sections starts on the same line.
 */
#include "ReconciliationLines.h"

#include "money/Money.h"

#include <algorithm>

namespace ledgora {

namespace {

using Line = ReconciliationLine;
using Items = std::vector<BankReconciliation::Item>;

Line captionLine(Line::Kind kind, const QString &caption, qint64 amount) {
    // A caption line carries only its kind, caption and amount, so date, number and summary stay
    // empty.
    Line line;
    line.kind = kind;
    line.caption = caption;
    line.amount = amount;
    return line;
}

// A section of each side, the shorter one filled up to the longer one's length.
void addSections(std::vector<Line> &left, const QString &leftCaption, const Items &leftItems,
                 std::vector<Line> &right, const QString &rightCaption, const Items &rightItems) {
    const auto add = [](std::vector<Line> &side, const QString &caption, const Items &items, size_t length) {
        side.push_back(captionLine(Line::Kind::Section, caption, BankReconciliation::Statement::sum(items)));
        for (const BankReconciliation::Item &item : items) {
            Line line;
            line.kind = Line::Kind::Item;
            line.date = item.date;
            line.number = item.number;
            line.summary = item.summary;
            line.amount = item.amount;
            side.push_back(line);
        }
        // resize appends default-constructed lines, whose kind is Blank. Example: with 3 left
        // items and 1 right item, length is 3 and each side gains 1 + 3 lines, the right side as
        // its caption, one item and two blanks.
        side.resize(side.size() + length - items.size());
    };
    const size_t length = std::max(leftItems.size(), rightItems.size());
    add(left, leftCaption, leftItems, length);
    add(right, rightCaption, rightItems, length);
}

} // namespace

const QString ReconciliationLines::LedgerBalanceCaption = QStringLiteral("银行存款日记账余额");
const QString ReconciliationLines::StatementBalanceCaption = QStringLiteral("银行对账单余额");
const QString ReconciliationLines::AdjustedCaption = QStringLiteral("调节后余额");
const QString ReconciliationLines::BalancedText = QStringLiteral("余额相符");

ReconciliationLines::ReconciliationLines(const BankReconciliation::Statement &s) {
    // Each side ends up with 1 + (1 + L1) + (1 + L2) + 1 lines, where L1 and L2 are the larger
    // item counts of the two section pairs.
    m_ledger.push_back(captionLine(Line::Kind::Balance, LedgerBalanceCaption, s.ledgerBalance));
    m_statement.push_back(captionLine(Line::Kind::Balance, StatementBalanceCaption, s.statementBalance));
    addSections(m_ledger, QStringLiteral("加：银行已收企业未收"), s.bankReceivedNotBooked, m_statement,
                QStringLiteral("加：企业已收银行未收"), s.bookedNotReceived);
    addSections(m_ledger, QStringLiteral("减：银行已付企业未付"), s.bankPaidNotBooked, m_statement,
                QStringLiteral("减：企业已付银行未付"), s.bookedNotPaid);
    m_ledger.push_back(captionLine(Line::Kind::Adjusted, AdjustedCaption, s.adjustedLedger));
    m_statement.push_back(captionLine(Line::Kind::Adjusted, AdjustedCaption, s.adjustedStatement));
}

QString ReconciliationLines::resultText(const BankReconciliation::Statement &statement) {
    if (statement.balanced())
        return BalancedText;
    // The difference is the adjusted ledger balance less the adjusted statement balance, so it is
    // negative when the statement side is higher.
    return QStringLiteral("差额：") +
           Money::fromFen(statement.adjustedLedger - statement.adjustedStatement).toFixed();
}

} // namespace ledgora

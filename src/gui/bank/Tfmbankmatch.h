#pragma once

#include "bank/BankReconciliation.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableView;

namespace ledgora {

class BankLedgerModel;
class BankStatementModel;
class Books;
class RefreshOnChange;

// "银行对账": the bank's statement lines on the left and the bank-ledger rows on the right, unticked first,
// with the unticked amounts of each side added up below it. One statement line is ticked against the
// ledger rows it stands for by hand, or every line that finds its row automatically. A posting or a
// reversal lists both sides again.
class Tfmbankmatch : public QDialog {
    Q_OBJECT
public:
    static const QString ChooseToTickText;
    static const QString ChooseToUntickText;

    explicit Tfmbankmatch(Books &books, QWidget *parent = nullptr);

    // "勾对了n笔；对账单未勾对n笔，日记账未勾对n笔。"
    static QString matchedText(const BankReconciliation::Matched &matched);
    // "未勾对  收入：X  支出：Y"
    static QString untickedText(qint64 in, qint64 out);

    void refresh();
    void autoMatch();
    void tick();
    void untick();

    const BankStatementModel &statementModel() const { return *m_statementModel; }
    const BankLedgerModel &ledgerModel() const { return *m_ledgerModel; }

private:
    QWidget *buildTop();
    QWidget *buildSide(const QString &caption, QTableView *grid, QLabel *totals);
    QWidget *buildBottom();
    BankReconciliation::Show showChoice() const;
    QList<int> selectedRows(QTableView *grid) const;
    void showSelection();
    // Runs one of the window's own writes and lists both sides again.
    void write(const std::function<void()> &step);

    BankReconciliation m_bank;
    RefreshOnChange *m_watch = nullptr;

    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_show = nullptr;
    QSpinBox *m_days = nullptr;
    QTableView *m_statements = nullptr;
    QTableView *m_ledger = nullptr;
    BankStatementModel *m_statementModel = nullptr;
    BankLedgerModel *m_ledgerModel = nullptr;
    QLabel *m_statementTotals = nullptr;
    QLabel *m_ledgerTotals = nullptr;
    QLabel *m_selection = nullptr;
};

} // namespace ledgora

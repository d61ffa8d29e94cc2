#pragma once

#include "bank/BankReconciliation.h"

#include <QDialog>
#include <memory>
#include <optional>

class QDateEdit;
class QLabel;
class QTableWidget;

namespace ledgora {

class BandedReport;
class Books;
class RefreshOnChange;
struct ReconciliationLine;

// "余额调节表": the 银行存款余额调节表 of a day, the bank ledger's side on the left and the bank statement's
// on the right, each from its balance through the items the other side has not yet booked to its
// adjusted balance, and below them whether the two agree. Prints, and exports to Excel and PDF. A
// posting or a tick computes it again.
class Tfmbankrec : public QDialog {
    Q_OBJECT
public:
    static const QString Title; // 银行存款余额调节表

    explicit Tfmbankrec(Books &books, QWidget *parent = nullptr);

    void query();
    void print();
    void exportExcel();
    void exportPdf();

    const std::optional<BankReconciliation::Statement> &statement() const { return m_statement; }
    // The print-out of the statement shown.
    std::unique_ptr<BandedReport> report() const;

private:
    QWidget *buildTop();
    QWidget *buildBottom();
    QTableWidget *side(const QString &objectName);
    void fillSide(QTableWidget *grid, const std::vector<ReconciliationLine> &lines);
    QString printTitle() const;

    Books &m_books;
    BankReconciliation m_bank;
    RefreshOnChange *m_watch = nullptr;
    QString m_company;
    std::optional<BankReconciliation::Statement> m_statement;

    QDateEdit *m_date = nullptr;
    QLabel *m_subtitle = nullptr;
    QTableWidget *m_ledgerSide = nullptr;
    QTableWidget *m_statementSide = nullptr;
    QLabel *m_result = nullptr;
};

} // namespace ledgora

#pragma once

#include "reports/PartnerBalanceRow.h"
#include "reports/PartnerReconciliation.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace ledgora {

class BandedReport;
class Books;
class Database;
class HeaderPanels;
class PartnerBalanceModel;
class RefreshOnChange;

// "往来对帐": every partner's receivable or payable from the whole partner ledger, with the totals; opens
// a partner's detail ledger, prints and exports the list. A posting or a partner change computes the
// balances again, keeping the order and the selected partner.
class Tfmstats_wlfx : public QDialog {
    Q_OBJECT
public:
    // The sort captions go on from `lastOrder` and leave the order they choose there.
    Tfmstats_wlfx(Books &books, PartnerReconciliation::SortOrder &lastOrder, QWidget *parent = nullptr);
    ~Tfmstats_wlfx() override;

    // Recomputes every balance with the progress window on screen, then lists them in partner order.
    void refresh();
    void openDetail();
    void printReport();
    void exportRows();
    // A click on the caption of 应收款 or 应付款.
    void sortBy(PartnerReconciliation::SortColumn column);

    // The rows in the grid, in its order.
    const std::vector<PartnerBalanceRow> &shownRows() const;
    // The print-out of the listed rows.
    std::unique_ptr<BandedReport> report() const;
    bool hasComputed() const { return m_computed; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // From the period start to today; today alone while the open period starts later (after a year-end
    // ahead of today), since the balances are today's.
    void showDefaultRange();
    QWidget *buildTop();
    QWidget *buildBottom();
    // Computes with the progress window on screen and lists the rows in `order`; false when it failed
    // (shown).
    bool compute(PartnerReconciliation::SortOrder order);
    void refreshAfterChange();
    void showRows(PartnerReconciliation::SortOrder order);
    void showAllToggled();
    void setMainWindowEnabled(bool enabled);

    Books &m_books;
    Database &m_db;
    PartnerReconciliation::SortOrder &m_lastOrder;
    RefreshOnChange *m_watch = nullptr;
    std::vector<PartnerBalanceRow> m_all;
    PartnerReconciliation::SortOrder m_order;
    bool m_computed = false;
    bool m_computing = false;
    bool m_shownOnce = false;
    QPointer<QWidget> m_mainWindow;

    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    QCheckBox *m_showAll = nullptr;
    QTableView *m_grid = nullptr;
    PartnerBalanceModel *m_model = nullptr;
    HeaderPanels *m_panels = nullptr;
    QLabel *m_receivableCaption = nullptr;
    QLabel *m_payableCaption = nullptr;
    QLabel *m_receivableTotal = nullptr;
    QLabel *m_payableTotal = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace ledgora

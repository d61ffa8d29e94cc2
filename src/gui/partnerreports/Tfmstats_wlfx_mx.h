#pragma once

#include "reports/PartnerDetailLedger.h"
#include "reports/SettledMonthChooser.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;

namespace ledgora {

class BandedReport;
class Books;
class Database;
class HeaderPanels;
class PartnerLedgerModel;

// "往来明细帐": one partner's rows of the partner ledger. It opens on the partner's whole history; a
// refresh applies the date range or the chosen settled month. A posting lists the same rows again,
// with the cursor kept on its row.
class Tfmstats_wlfx_mx : public QDialog {
    Q_OBJECT
public:
    // Reads the settled months: throws DbError.
    Tfmstats_wlfx_mx(Books &books, qint64 partnerId, const QString &partnerName, const QDate &start,
                     const QDate &end, QWidget *parent = nullptr);
    ~Tfmstats_wlfx_mx() override;

    void refresh();
    void showWholeHistory();
    void chooseMonth(int item);
    void openVoucher();
    void printReport();
    void exportRows();

    const std::vector<PartnerLedgerRow> &shownRows() const;
    int currentRow() const;
    std::unique_ptr<BandedReport> report();

private:
    QWidget *buildTop();
    QWidget *buildBottom();
    void showRows(std::vector<PartnerLedgerRow> rows, bool toLastRow);
    void refreshAfterChange();
    void showTitle();
    bool canOpenVouchers() const;

    Books &m_books;
    Database &m_db;
    PartnerDetailLedger m_ledger;
    SettledMonthChooser m_months;
    QString m_partnerKey;
    // What the grid lists: the whole history, or the range of the last refresh.
    bool m_wholeHistory = true;
    QDate m_shownStart;
    QDate m_shownEnd;

    QLabel *m_title = nullptr;
    QLabel *m_key = nullptr;
    QLabel *m_name = nullptr;
    QComboBox *m_month = nullptr;
    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    QTableView *m_grid = nullptr;
    PartnerLedgerModel *m_model = nullptr;
    HeaderPanels *m_panels = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_viewButton = nullptr;
    QAction *m_viewEntry = nullptr;
};

} // namespace ledgora

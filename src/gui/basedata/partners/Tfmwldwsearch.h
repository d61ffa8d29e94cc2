#pragma once

#include "PartnerHooks.h"
#include "basedata/partners/PartnerSearch.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

namespace ledgora {

class Books;
class Database;
class HeaderPanels;
class Tfmwldw;

// "往来单位搜索": conditions on the first page, the hits on the second. `partnerWindow`, when it is on
// screen as a voucher's picker, receives the partner that is double-clicked; otherwise the partner's
// detail ledger opens through `hooks`.
class Tfmwldwsearch : public QDialog {
    Q_OBJECT
public:
    Tfmwldwsearch(Books &books, PartnerHooks hooks, Tfmwldw *partnerWindow, QWidget *parent = nullptr);

    int hitCount() const { return static_cast<int>(m_hits.size()); }
    bool showingResults() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildConditions();
    QWidget *buildResults();
    void chooseMode(bool exact);
    void search();
    bool run(bool quiet);
    void fillGrid();
    const PartnerSearch::Hit *currentHit() const;
    void modifyCurrent();
    void openLedger();
    void hitActivated(const QModelIndex &index);

    Database &m_db;
    PartnerHooks m_hooks;
    QPointer<Tfmwldw> m_partnerWindow;
    std::vector<PartnerSearch::Hit> m_hits;
    bool m_canModify = false;

    QStackedWidget *m_pages = nullptr;
    QRadioButton *m_exact = nullptr;
    QRadioButton *m_combined = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_contact = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_bankAccount = nullptr;
    QLineEdit *m_address = nullptr;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    HeaderPanels *m_panels = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_modify = nullptr;
    QAction *m_modifyAction = nullptr;
};

} // namespace ledgora

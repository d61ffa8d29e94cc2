#pragma once

#include "closing/SettledStatements.h"

#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;
class QTableWidget;

namespace ledgora {

class Books;
class PrintablePages;

// "月结报表": the settled months and, for the chosen one, the profit-and-loss and asset statements its
// month-end stored, with their colours and bold rows; printed through the banded report, exported to .xlsx.
class Tfmyjbb : public QDialog {
    Q_OBJECT
public:
    using PreviewShower = std::function<void(const PrintablePages &, QWidget *)>;

    explicit Tfmyjbb(Books &books, QWidget *parent = nullptr);
    void setPreviewShower(PreviewShower shower) { m_showPreview = std::move(shower); }

private:
    void showMonth(int row);
    // Says why not when no settled month is shown.
    bool monthChosen() const;
    void print();
    void exportSheet();

    Books &m_books;
    std::vector<SettledStatements::Month> m_months;
    SettledStatements::Statements m_shown;
    int m_current = -1;
    QListWidget *m_list;
    QTableWidget *m_profitLoss;
    QTableWidget *m_assets;
    PreviewShower m_showPreview;
};

} // namespace ledgora

#pragma once

#include "vouchers/DraftList.h"
#include "vouchers/VoucherWindows.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

namespace ledgora {

class Books;
class Database;

// The draft list: the vouchers saved with "存入草稿", by type; reopens a draft in its voucher window
// ("调出") or deletes it. It lists the drafts again after every change to the vouchers, keeping the
// selected line.
class Tfmcg : public QDialog {
    Q_OBJECT
public:
    // Opens a voucher window modally and says what happened there (voucherwindows::open by default).
    using VoucherOpener = voucherwindows::Opener;

    explicit Tfmcg(Books &books, QWidget *parent = nullptr);

    void setVoucherOpener(VoucherOpener opener);
    // Chooses an entry of the filter box and lists its drafts again.
    void selectFilter(const QString &entry);
    QString filter() const;

    // Lists the drafts of the chosen filter again; the grid's selection goes to `selectRow`, kept
    // within the list.
    void rebuild(int selectRow = 0);
    void reopenSelected();
    void deleteSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showRow(int gridRow, const DraftList::Row &row);

    Books &m_books;
    Database &m_db;
    VoucherOpener m_opener;
    QComboBox *m_filter = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_count = nullptr;
    std::vector<DraftList::Row> m_rows; // parallel to the grid's rows
};

} // namespace ledgora

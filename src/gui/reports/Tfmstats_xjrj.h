#pragma once

#include "reports/CashJournal.h"
#include "reports/JournalDay.h"
#include "vouchers/VoucherWindows.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace ledgora {

class Books;

class DateBox;
class JournalModel;
class PrintablePages;
class ReportGrid;

// "现金日记": the cash receipts and payments of a day or range, optionally of one handler, in two
// lists with what was received, what was paid and the difference. A posting or reversal lists the
// same day or range again, with the cursors kept on their rows.
class Tfmstats_xjrj : public QDialog {
    Q_OBJECT
public:
    using VoucherOpener = voucherwindows::Opener;
    using PreviewShower = std::function<void(const PrintablePages &pages, QWidget *parent)>;

    explicit Tfmstats_xjrj(Books &books, QWidget *parent = nullptr);

    void setVoucherOpener(VoucherOpener opener) { m_openVoucher = std::move(opener); }
    void setPreviewShower(PreviewShower shower) { m_showPreview = std::move(shower); }

    const JournalModel &receipts() const { return *m_receiptsModel; }
    const JournalModel &payments() const { return *m_paymentsModel; }

    void refresh();
    void today();       // "今天"
    void previousDay(); // "往后"
    void nextDay();     // "往前"
    // The voucher of the current row of the list that had the cursor last.
    void viewVoucher();
    void print();
    void exportRows();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void openVoucherOf(const JournalModel &model, int row);
    void showDay();
    void showResult();
    void refreshAfterChange();

    Books &m_books;
    Database &m_db;
    CashJournal m_journal;
    JournalDay m_day;
    CashJournal::Result m_result;
    // The range and handler of the last refresh.
    struct Listing {
        QDate start;
        QDate end;
        QString handler;
    };
    std::optional<Listing> m_listing;
    QString m_company;
    bool m_shown = false;

    VoucherOpener m_openVoucher;
    PreviewShower m_showPreview;

    JournalModel *m_receiptsModel = nullptr;
    JournalModel *m_paymentsModel = nullptr;
    ReportGrid *m_receiptsGrid = nullptr;
    ReportGrid *m_paymentsGrid = nullptr;
    ReportGrid *m_lastGrid = nullptr;
    DateBox *m_start = nullptr;
    DateBox *m_end = nullptr;
    QComboBox *m_handler = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_received = nullptr;
    QLabel *m_paid = nullptr;
    QLabel *m_cash = nullptr;
};

} // namespace ledgora

#pragma once

#include "reports/CashFlowLedger.h"
#include "reports/SettledMonthChooser.h"
#include "vouchers/VoucherWindows.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QTimer;

namespace ledgora {

class Books;

class CashFlowModel;
class DateBox;
class HeaderStrip;
class PrintablePages;
class ReportGrid;

// "钱流明细帐": the cash or bank ledger rows of a range or settled month with their balances; opens the
// voucher behind a row (PageUp/PageDown in the voucher step through the rows), searches by number,
// prints, exports and opens the cash journal. A posting or reversal lists the same rows again, with
// the cursor kept on its row.
class Tfmstats_xjlsz : public QDialog {
    Q_OBJECT
public:
    using VoucherOpener = voucherwindows::Opener;
    using NumberAsker = std::function<std::optional<QString>(QWidget *parent)>;
    using PreviewShower = std::function<void(const PrintablePages &pages, QWidget *parent)>;
    using WindowOpener = std::function<void(QWidget *parent)>;

    static constexpr int StepDelayMs = 100;

    explicit Tfmstats_xjlsz(Books &books, QWidget *parent = nullptr);
    ~Tfmstats_xjlsz() override;

    void setVoucherOpener(VoucherOpener opener) { m_openVoucher = std::move(opener); }
    void setNumberAsker(NumberAsker asker) { m_askNumber = std::move(asker); }
    void setPreviewShower(PreviewShower shower) { m_showPreview = std::move(shower); }
    void setJournalOpener(WindowOpener opener) { m_openJournal = std::move(opener); }

    CashFlowLedger::Account account() const;
    const CashFlowModel &model() const { return *m_model; }

    void refresh();
    void chooseMonth(int item);
    void search();
    void viewVoucher();
    void print();
    void exportRows();
    // What a voucher window's PageUp and PageDown start: the neighbouring row's voucher, 100 ms later.
    void stepPrevious();
    void stepNext();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void stepTo(int offset);
    void refreshAfterChange();
    QDate startDate() const;
    QDate endDate() const;

    Books &m_books;
    Database &m_db;
    CashFlowLedger m_ledger;
    std::optional<SettledMonthChooser> m_chooser;
    QString m_company;
    QDate m_periodStart;
    bool m_shown = false;
    // What the grid lists: the range of the last refresh, or the hits of the last search.
    struct Listing {
        CashFlowLedger::Account account = CashFlowLedger::Account::Cash;
        QDate start;
        QDate end;
        std::optional<QString> numberPart;
    };
    std::optional<Listing> m_listing;

    VoucherOpener m_openVoucher;
    NumberAsker m_askNumber;
    PreviewShower m_showPreview;
    WindowOpener m_openJournal;

    CashFlowModel *m_model = nullptr;
    ReportGrid *m_grid = nullptr;
    HeaderStrip *m_strip = nullptr;
    QComboBox *m_account = nullptr;
    QComboBox *m_month = nullptr;
    DateBox *m_start = nullptr;
    DateBox *m_end = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_balanceCaption = nullptr;
    QLabel *m_balance = nullptr;
    QMenu *m_popup = nullptr;
    QTimer *m_timerPre = nullptr;
    QTimer *m_timerNext = nullptr;
};

} // namespace ledgora

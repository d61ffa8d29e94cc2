#pragma once

#include "VoucherWindows.h"
#include "money/Money.h"
#include "vouchers/PostingResult.h"
#include "vouchers/Voucher.h"
#include "vouchers/VoucherStore.h"

#include <QDialog>
#include <QSet>
#include <array>
#include <memory>
#include <utility>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace ledgora {

class Books;

class Database;

// What the six voucher windows share: the header fields, the 15-line grid with its subject ids, the
// three modes (new, draft, view) and the buttons that post, save a draft, reverse, print and close.
class VoucherWindow : public QDialog {
    Q_OBJECT
public:
    using Mode = voucherwindows::Mode;
    static constexpr int LineCount = 15;

    ~VoucherWindow() override;

    // The window of the kind's window class (Tfmskd, Tfmfkd, ...) in new mode.
    static std::unique_ptr<VoucherWindow> create(VoucherKind::Id kind, Books &books,
                                                 QWidget *parent = nullptr);

    // Shows a stored draft (Mode::Draft) or a posted voucher (Mode::View). False when there is no such
    // record.
    bool load(Mode mode, qint64 id);

    VoucherKind::Id kind() const { return m_kind; }
    const VoucherKind &kindInfo() const { return VoucherKind::of(m_kind); }
    Mode mode() const { return m_mode; }
    bool isViewMode() const { return m_mode == Mode::View; }
    // Set by posting, saving a draft, a red reversal and a confirmed close.
    bool isSaved() const { return m_saved; }
    // What the window did before it closed: posted, saved a draft, reversed, or nothing.
    voucherwindows::Outcome outcome() const { return m_outcome; }
    // Posted, saved a draft or reversed: the books hold something new.
    bool changedBooks() const { return m_outcome != voucherwindows::Outcome::Closed; }
    // What the partner picker opens: the partner detail ledger and the import.
    void setPartnerHooks(PartnerHooks hooks) { m_partnerHooks = std::move(hooks); }
    // The voucher as the window hands it over: only the lines that count, each with its grid line.
    Voucher voucher() const;
    QString lineId(int row) const { return m_ids.at(static_cast<size_t>(row)); }
    Money total() const { return m_total; }

    void reject() override;

protected:
    VoucherWindow(Books &books, VoucherKind::Id kind, QWidget *parent);

    // A line that counts (is posted, printed and summed).
    virtual bool isPresent(int row) const;
    // A line handed over for posting.
    virtual bool isHandedOver(int row) const { return isPresent(row); }
    virtual VoucherLine lineAt(int row) const;
    virtual void putLine(int row, const VoucherLine &line);
    // Clears the line (it is confirmed) and closes the gap.
    virtual void removeLine(int row);
    virtual void enterViewMode() {}

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);
    void setLineId(int row, const QString &id) { m_ids[static_cast<size_t>(row)] = id; }
    int amountColumn() const { return m_amountColumn; }
    // The item data role of an account list entry that holds the account's id; the name is the data.
    static constexpr int AccountIdRole = Qt::UserRole + 1;
    // Every account of the account tree, depth first: the name indented by depth, the name as data and
    // the id under AccountIdRole.
    void fillAccountList(QComboBox *box) const;
    // Amount cells edited since the last look: truncated or refused, then the total.
    void flushEdits();
    // Sums the lines that count; false (with the message) when an amount cannot be read.
    bool recomputeTotal();

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    Books &m_books;
    Database &m_db;
    QTableWidget *m_grid = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_deleteAction = nullptr;
    bool m_filling = false; // the program is writing cells; not an edit

private:
    void buildFields(QGridLayout *fields);
    void buildGrid();
    QWidget *buildButtons();
    void enterView();
    void selectHandler(const QString &handler);
    void fillFrom(const StoredVoucher &stored);

    // Line editing.
    void pickLine();
    void deleteSelectedLine();
    void cellEdited(int row, int column);
    void pickVoucherPartner();
    void putFreshNumber();

    // Buttons.
    void confirm();
    void handleResult(const PostingResult &result, bool posting);
    void reverse();
    // `withoutAsking`: right after a posting with "确定时并且打印单据" ticked.
    void printVoucher(bool withoutAsking = false);
    void okAndPrintClicked(bool ticked);
    void browse(bool forward);
    bool mayClose();

    VoucherKind::Id m_kind;
    int m_amountColumn = 2;
    Mode m_mode = Mode::New;
    qint64 m_storedId = 0;
    bool m_saved = false;
    voucherwindows::Outcome m_outcome = voucherwindows::Outcome::Closed;
    PartnerHooks m_partnerHooks;
    bool m_mayReverse = false;
    QString m_partnerId;
    std::array<QString, LineCount> m_ids;
    Money m_total;
    QSet<int> m_pendingEdits;

    QLabel *m_title = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_number = nullptr;
    QToolButton *m_numberButton = nullptr;
    QLineEdit *m_partner = nullptr;
    QToolButton *m_partnerButton = nullptr;
    QComboBox *m_handler = nullptr;
    QComboBox *m_settlementAccount = nullptr;
    QLineEdit *m_settlementAmount = nullptr;
    QLineEdit *m_note = nullptr;
    QLineEdit *m_summary = nullptr;
    QLabel *m_clerk = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_browseInfo = nullptr;
    QCheckBox *m_okAndPrint = nullptr;
    QPushButton *m_pick = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_reverse = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_close = nullptr;
    QAction *m_pickAction = nullptr;
};

} // namespace ledgora

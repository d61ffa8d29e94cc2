/*
 * Carries out the window's buttons. confirm() asks whether to post or save a draft, then runs a
 * PostingService on the current session; the service asks any questions through Messenger.
 * handleResult() then marks the window saved, records the outcome, may print and accepts the
 * dialog. reverse() works only on a viewed voucher that may be reversed. printVoucher() builds a
 * print view from voucher() and the header widgets. browse() closes the window and has the ledger
 * open the neighbouring voucher. mayClose() decides whether rejecting the dialog needs a
 * confirmation.
 */
#include "VoucherWindow.h"

#include "LedgerBrowser.h"
#include "Tfmhrwarning.h"
#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "db/SettingsStore.h"
#include "printing/VoucherPrintView.h"
#include "printing/VoucherPrinting.h"
#include "vouchers/PostingService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace ledgora {

namespace {

// The question callback given to every PostingService here: it asks the question lines through
// Messenger and passes along whether PostingService treats them as the red question.
PostingService::Confirm askInDialog() {
    return [](const QStringList &lines) {
        return Messenger::instance().ask(lines, PostingService::isRedQuestion(lines));
    };
}

} // namespace

void VoucherWindow::confirm() {
    if (isViewMode())
        return;
    // Amount edits still pending are checked and summed first, so voucher() and the total reflect
    // what was just typed.
    flushEdits();
    const int choice = Messenger::instance().postingChoice();
    if (choice != Messenger::Post && choice != Messenger::SaveDraft)
        return;
    // Any other choice, such as cancelling, leaves the window open and unchanged.
    guarded([this, choice] {
        PostingService service(m_db, m_books.session().current(), askInDialog());
        if (choice == Messenger::Post)
            handleResult(service.post(voucher()), true);
        else
            handleResult(service.saveDraft(voucher(), m_mode == Mode::Draft ? m_storedId : 0), false);
    });
}

void VoucherWindow::handleResult(const PostingResult &result, bool posting) {
    // When shown() is false the window stays open with m_saved and m_outcome unchanged.
    if (!shown(result))
        return;
    m_saved = true;
    m_outcome = posting ? voucherwindows::Outcome::Posted : voucherwindows::Outcome::DraftSaved;
    // The print runs without asking, while the widgets still hold the posted voucher.
    if (posting && m_okAndPrint->isChecked())
        printVoucher(true);
    accept();
}

void VoucherWindow::reverse() {
    if (!isViewMode() || !m_mayReverse)
        return;
    // Reversal needs view mode, m_mayReverse and an accepted Tfmhrwarning dialog; declining leaves
    // everything as it was.
    Tfmhrwarning warning(this);
    if (warning.exec() != QDialog::Accepted)
        return;
    guarded([this] {
        const PostingResult result =
            PostingService(m_db, m_books.session().current(), askInDialog()).reverse(m_storedId, voucher());
        if (!shown(result))
            return;
        m_saved = true;
        m_outcome = voucherwindows::Outcome::Reversed;
        accept();
    });
}

void VoucherWindow::printVoucher(bool withoutAsking) {
    const Voucher shown = voucher();
    VoucherPrintView view;
    view.kind = m_kind;
    view.dateText = m_date->text();
    view.number = shown.number;
    view.partner = shown.partnerName;
    view.handler = shown.handler;
    view.clerk = m_clerk->text();
    view.lines.assign(shown.lines.begin(), shown.lines.end());
    view.total = total();
    view.settledAmountText = shown.settlementAmountText;
    // The qualified name calls the free printing function, not this member.
    guarded([this, &view, withoutAsking] { ledgora::printVoucher(this, m_db, view, withoutAsking); });
}

void VoucherWindow::okAndPrintClicked(bool ticked) {
    // A kind that does not store the choice still shows it, but keeps its own clicks to itself.
    if (!kindInfo().storesOkAndPrint)
        return;
    guarded([this, ticked] { SettingsStore(m_db).setFlag(QStringLiteral("okandprint"), ticked); });
}

void VoucherWindow::browse(bool forward) {
    const voucherwindows::LedgerBrowser &browser = voucherwindows::ledgerBrowser();
    if (!isViewMode() || !browser.isShowing() || !isActiveWindow())
        return;
    // The step is copied before done(). An empty function means there is no neighbour, and then
    // nothing is scheduled.
    const std::function<void()> step = forward ? browser.next : browser.previous;
    done(QDialog::Rejected);
    // The ledger opens the neighbour only after this window's modal loop has ended.
    if (step)
        QTimer::singleShot(0, qApp, step);
}

bool VoucherWindow::mayClose() {
    // Closing needs no question in view mode, after saving, or while the first line's subject cell
    // is blank. After a confirmed close, m_saved is set so the close does not ask again.
    if (isViewMode() || m_saved || cellText(0, 1).trimmed().isEmpty())
        return true;
    if (!Messenger::instance().ask({QStringLiteral("确定要关闭单据吗?")}))
        return false;
    m_saved = true;
    return true;
}

void VoucherWindow::reject() {
    if (mayClose())
        QDialog::reject();
}

} // namespace ledgora

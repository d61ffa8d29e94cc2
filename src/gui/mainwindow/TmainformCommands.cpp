/*
 * The main window's menu and search commands, mostly thin gates in front of windows opened
 * elsewhere. Commands that need the books go through withBooks, which does nothing until the
 * database is ready and open and runs the work inside guarded. Closing and undoing a month end
 * first ask CommandGates, and a non-empty answer is shown instead of opening the window. Logging
 * out and the staff window refresh the title caption and the rights. The quick searches turn the
 * text of a shortcut box into a voucher or partner window.
 */
#include "Tmainform.h"

#include "MainTitleBar.h"
#include "ShortcutBoard.h"
#include "ShortcutPage.h"
#include "auth/AuthDialogs.h"
#include "auth/Session.h"
#include "basedata/accounts/BaseDataAccounts.h"
#include "basedata/partners/PartnerTreeKeys.h"
#include "basedata/partners/PartnerWindows.h"
#include "basedata/staff/StaffWindows.h"
#include "books/Books.h"
#include "closing/ClosingWindows.h"
#include "common/Guarded.h"
#include "common/Messenger.h"
#include "mainwindow/CommandGates.h"
#include "online/MainOnline.h"
#include "settings/SettingsDialogs.h"
#include "tools/Tools.h"

#include <QLineEdit>
#include <QToolTip>

namespace ledgora {

// Both conditions are needed: m_databaseReady alone does not prove m_books is open, and db() is
// only reached once both hold.
void Tmainform::withBooks(const std::function<void(Database &)> &command) {
    if (!m_databaseReady || !m_books.isOpen())
        return;
    guarded([&] { command(m_books.db()); });
}

void Tmainform::notYetOpen() {
    Messenger::instance().message(QStringLiteral("该功能尚未开放"));
}

// If the user declines the question, nothing changes; once asked, a failed or cancelled login ends
// the program rather than leaving it without a user.
void Tmainform::logout() {
    if (!Messenger::instance().ask({m_books.session().logoutQuestion()}))
        return;
    if (!m_loginPrompt(this)) {
        endProgram();
        return;
    }
    // Only after a successful login: the new session's caption and rights replace the previous
    // user's.
    m_titleBar->setUserCaption(m_books.session().userCaption());
    applyRights();
}

void Tmainform::endProgram() {
    // Like a failed login at start-up: the program ends without the closing steps of the window.
    hide();
    m_programEnd();
}

void Tmainform::endForUpdate(const QString &folder) {
    // The folder is stored before the program ends, so it is already set when m_programEnd runs.
    m_updateFolder = folder;
    endProgram();
}

void Tmainform::openSystemSettings() {
    showSystemSettings(m_books, this);
}

void Tmainform::openClosing(bool yearEnd) {
    withBooks([this, yearEnd](Database &db) {
        // CommandGates::closing returns an empty string when closing may go ahead, or else the
        // reason shown to the user.
        const QString refusal = CommandGates::closing(db);
        if (!refusal.isEmpty())
            Messenger::instance().message(refusal);
        else if (yearEnd)
            openYearEnd(m_books, this);
        else
            openMonthEnd(m_books, this);
    });
}

void Tmainform::openUndoMonthEnd() {
    withBooks([this](Database &db) {
        const QString refusal = CommandGates::undoMonthEnd(db);
        if (!refusal.isEmpty())
            Messenger::instance().message(refusal);
        else
            ledgora::openUndoMonthEnd(m_books, this);
    });
}

void Tmainform::openOnlineHelp() {
    openWebAddress(m_books.config().servicePage(QStringLiteral("/bbs/liuyan.asp")));
}

void Tmainform::openVoucher(VoucherKind::Id kind, qint64 documentNumber) {
    if (!m_databaseReady)
        return;
    // documentNumber 0 opens a new voucher of the kind; any other shows that register row read-only.
    m_voucherOpener(kind, documentNumber == 0 ? voucherwindows::Mode::New : voucherwindows::Mode::View,
                    documentNumber, this);
}

void Tmainform::openDrafts(bool expenseFilter) {
    if (!m_databaseReady)
        return;
    m_draftsOpener(this, expenseFilter);
}

void Tmainform::refreshAfterChange() {
    // Restricted facts and an unready database skip the whole refresh, including the reminder
    // limits.
    if (!m_databaseReady || m_facts.restricted)
        return;
    refreshBanner();
    m_online->refreshLimits();
    withBooks([this](Database &db) {
        // Once the books are in use, the opening-balances entry is hidden from the shortcut page.
        if (BookState(db).inUse())
            m_board->page()->setOpeningVisible(false);
    });
}

void Tmainform::showHint(QWidget *box, const QString &hint) {
    box->setFocus();
    // The tooltip sits at a quarter of the box's width, just below it: for a 200×24 box, at local
    // point (50, 24).
    QToolTip::showText(box->mapToGlobal(QPoint(box->width() / 4, box->height())), hint, box);
}

void Tmainform::searchDocument() {
    withBooks([this](Database &db) {
        const QuickSearch::DocumentResult found = QuickSearch::document(db, m_board->documentBox()->text());
        // An empty box gives only a hint and keeps focus there; no database lookup result is
        // shown.
        if (found.outcome == QuickSearch::Outcome::EmptyBox) {
            showHint(m_board->documentBox(), found.hint);
            return;
        }
        // Any other outcome clears a hint left by an earlier empty search.
        QToolTip::hideText();
        if (found.outcome == QuickSearch::Outcome::NotFound)
            Messenger::instance().message(found.message);
        else if (found.kind)
            openVoucher(*found.kind, found.number);
    });
}

void Tmainform::searchPartner() {
    withBooks([this](Database &db) {
        const QuickSearch::PartnerResult found = QuickSearch::partner(db, m_board->partnerBox()->text());
        if (found.outcome == QuickSearch::Outcome::EmptyBox) {
            showHint(m_board->partnerBox(), found.hint);
            return;
        }
        QToolTip::hideText();
        if (found.outcome == QuickSearch::Outcome::NotFound)
            Messenger::instance().message(found.message);
        else
            openPartnerAt(m_books, partnerHooks(), this, PartnerTreeKeys::groupTag(found.groupId), found.id);
    });
}

void Tmainform::openStaffWindow() {
    // openStaff's false result means nothing needs refreshing; true means the signed-in user's
    // caption or rights may have changed.
    if (!openStaff(m_books, this))
        return;
    m_titleBar->setUserCaption(m_books.session().userCaption());
    applyRights();
}

void Tmainform::openOpening() {
    openOpeningWizard(m_books, this);
}

} // namespace ledgora

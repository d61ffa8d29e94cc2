#pragma once

#include "basedata/partners/PartnerHooks.h"
#include "mainwindow/QuickSearch.h"
#include "platform/StartupFacts.h"
#include "reports/PartnerReconciliation.h"
#include "vouchers/VoucherWindows.h"

#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QScreen;
class QTimer;
class QTreeWidget;

namespace ledgora {

class Books;
class Database;
class MainBanner;
class MainMenus;
class MainOnline;
class MainTitleBar;
class ShortcutBoard;

// The program's working window: frameless, with its own title bar, the two menu bars, the banner
// and the shortcut board. Every other window of the program is opened from here.
class Tmainform : public QWidget {
    Q_OBJECT
public:
    // Asks for a login; true when a user logged in (the login state then holds the new user).
    using LoginPrompt = std::function<bool(QWidget *parent)>;
    // Opens a voucher window modally and says what happened there (voucherwindows::open unless replaced).
    using VoucherOpener = voucherwindows::Opener;
    // Shows the draft list modally (showDrafts unless replaced).
    using DraftsOpener = std::function<void(QWidget *parent, bool expenseFilter)>;
    // Offers the backup before closing; true when the window may close (Tfmbackup unless replaced).
    using CloseBackup = std::function<bool(QWidget *parent)>;

    // `books` stays open for the window's whole life (opened here on first show when it is not yet).
    explicit Tmainform(Books &books, StartupFacts facts, QWidget *parent = nullptr);
    ~Tmainform() override;

    // The logo of the interface archive, shown when the books name no logo of their own.
    void setLogo(const QPixmap &logo);
    void setBanner(const QPixmap &banner);
    // The shortcut pictures by index (PNG bytes).
    void setPictures(const QMap<int, QByteArray> &pictures);
    bool databaseReady() const { return m_databaseReady; }
    Books &books() const { return m_books; }

    // Brings the window to the front (a second start of the program asks for it).
    void activateFromOtherInstance();

    // Company name, logo and date, read again (after every change to the settings).
    void refreshBanner();
    // Enables every item, link and picture button by the current user's rights.
    void applyRights();
    // Closes the window 50 ms from now (after a restore).
    void closeShortly();

    // Acted on when the window is destroyed: start the downloaded updater, or the program again.
    void setRestartOnExit(bool on) { m_restartOnExit = on; }
    // Ends the program at once, without the closing steps, and starts the updater of `folder` when the
    // window is destroyed.
    void endForUpdate(const QString &folder);
    // The reminder, update and news work of the window.
    MainOnline *online() const { return m_online; }
    bool restartOnExit() const { return m_restartOnExit; }
    // What the partner windows open from here: the partner detail ledger and the import.
    PartnerHooks partnerHooks();

    void setLoginPrompt(LoginPrompt prompt) { m_loginPrompt = std::move(prompt); }
    void setVoucherOpener(VoucherOpener opener) { m_voucherOpener = std::move(opener); }
    void setDraftsOpener(DraftsOpener opener) { m_draftsOpener = std::move(opener); }
    void setCloseBackup(CloseBackup backup) { m_closeBackup = std::move(backup); }
    // Ends the program when the login after a logout does not pass. Tests replace it: leaving the
    // event loop would also end every modal loop that a later test runs.
    void setProgramEnd(std::function<void()> end) { m_programEnd = std::move(end); }

    // The screen's work area: the screen without its task bars, on whichever side they are.
    QRect workArea() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Swallows the mouse wheel for every widget of the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTimers();
    void connectCommands();
    void connectBoard();
    void collectGovernedItems();
    void runShowSequence();
    void enterRestrictedMode();

    void maximise();
    void toggleMaximised();
    void updateFrame();
    void placeBorderPanels();
    void watchScreen(QScreen *screen);
    void screenGeometryChanged();

    void logout();
    void endProgram();
    void askBackup();
    void openRestore();
    void openRebuild();
    void openMaintenance();
    void openSeats();
    // Another program restored or rebuilt the server books.
    void booksReplaced();
    void openSystemSettings();
    void openClosing(bool yearEnd);
    void openUndoMonthEnd();
    void openOnlineHelp();
    void openVoucher(VoucherKind::Id kind, qint64 documentNumber = 0);
    void openDrafts(bool expenseFilter);
    // What the window shows of the books, read again after a change: the banner, the reminder limits,
    // and the opening link, which goes once a posting put the books into use.
    void refreshAfterChange();
    void searchDocument();
    void searchPartner();
    void openStaffWindow();
    void openOpening();
    void notYetOpen();
    void showHint(QWidget *box, const QString &hint);
    // Runs a command that reads the books; a database error is shown and the window goes on.
    void withBooks(const std::function<void(Database &)> &command);

    Books &m_books;
    StartupFacts m_facts;
    std::unique_ptr<MainMenus> m_menus;
    MainOnline *m_online;
    MainTitleBar *m_titleBar;
    MainBanner *m_banner;
    ShortcutBoard *m_board;
    QWidget *m_borders[4];
    QTimer *m_updateCheckTimer = nullptr;
    QTimer *m_reminderTimer = nullptr;
    QTimer *m_updateRunTimer = nullptr;
    QTimer *m_newsTimer = nullptr;
    QTimer *m_closeTimer = nullptr;
    QPointer<QScreen> m_watchedScreen;
    std::vector<std::pair<QString, QObject *>> m_governed;
    QPixmap m_archiveLogo;
    LoginPrompt m_loginPrompt;
    VoucherOpener m_voucherOpener;
    DraftsOpener m_draftsOpener;
    CloseBackup m_closeBackup;
    std::function<void()> m_programEnd;
    // What the windows opened from here remember for the rest of the run.
    PartnerReconciliation::SortOrder m_reconciliationOrder;
    QString m_draftFilter;
    bool m_shownOnce = false;
    bool m_databaseReady = false;
    QString m_updateFolder;
    bool m_restartOnExit = false;
    bool m_replacedHeard = false;
};

} // namespace ledgora

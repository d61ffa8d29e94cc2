/*
 * Builds and runs the main window: a frameless window whose title bar, banner and shortcut board
 * stack in a vertical layout, ringed by four one-pixel border panels and a painted raised frame
 * while not maximised. The constructor wires menu actions, title-bar buttons and board links to
 * the openers. It also builds the timers that drive the online work and records which items each
 * right governs. The books are opened, and the rest of start-up done, only on the first show in
 * runShowSequence, which sets m_databaseReady. Both applyRights and the closing steps in
 * closeEvent check that flag. The function members let callers replace login, voucher, drafts,
 * close-backup and program-end behaviour.
 */
#include "Tmainform.h"

#include "CaptionButton.h"
#include "GlowButton.h"
#include "LinkLabel.h"
#include "MainBanner.h"
#include "MainMenus.h"
#include "MainTitleBar.h"
#include "PictureButton.h"
#include "ShortcutBoard.h"
#include "ShortcutPage.h"
#include "auth/AuthDialogs.h"
#include "auth/Rights.h"
#include "auth/Session.h"
#include "bank/BankWindows.h"
#include "basedata/accounts/BaseDataAccounts.h"
#include "basedata/partners/PartnerWindows.h"
#include "books/Books.h"
#include "closing/ClosingWindows.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "common/RaisedFrame.h"
#include "common/RefreshOnChange.h"
#include "datacare/DataCareWindows.h"
#include "datacare/RestoreService.h"
#include "db/SettingsStore.h"
#include "drafts/DraftWindows.h"
#include "import/ImportWindows.h"
#include "online/MainOnline.h"
#include "online/UpdateHandover.h"
#include "partnerreports/PartnerReportWindows.h"
#include "platform/AppClock.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "platform/Version.h"
#include "reports/ReportWindows.h"
#include "settings/SettingsDialogs.h"
#include "tools/Tools.h"
#include "vouchers/DraftList.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace ledgora {

namespace {

// Left/top: the painted frame of three lines and the border panel; right/bottom: two lines and the panel.
constexpr QMargins NormalMargins(4, 4, 3, 3);

// Makes a single-shot timer owned by `parent`. Each start() fires timeout once after `interval`
// ms, and starting it again while it runs restarts the wait.
QTimer *oneShot(QObject *parent, const char *name, int interval) {
    auto *timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setSingleShot(true);
    timer->setInterval(interval);
    return timer;
}

} // namespace

Tmainform::Tmainform(Books &books, StartupFacts facts, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint),
      m_books(books), m_facts(facts), m_menus(std::make_unique<MainMenus>(this)),
      m_online(new MainOnline(books, *this)),
      m_loginPrompt([&books](QWidget *owner) { return showLogin(books, owner); }),
      m_voucherOpener([this](VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id, QWidget *owner) {
          // partnerHooks() is built afresh on every opening, so each voucher window gets hooks
          // bound to this window.
          return voucherwindows::open(m_books, kind, mode, id, owner, partnerHooks());
      }),
      m_draftsOpener([this](QWidget *owner, bool expenseFilter) {
          // Vouchers opened from the draft list go back through m_voucherOpener, so replacing the
          // voucher opener also covers them.
          showDrafts(m_books, owner, expenseFilter, m_draftFilter,
                     [this](VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id, QWidget *from) {
                         return m_voucherOpener(kind, mode, id, from);
                     });
      }),
      m_closeBackup([&books](QWidget *owner) { return datacare::confirmCloseWithBackup(books, owner); }),
      m_programEnd([] { QCoreApplication::exit(0); }), m_draftFilter(DraftList::All) {
    look::setUpWindow(this, QStringLiteral("Tmainform"),
                      QStringLiteral("Ledgora ") + QString::fromLatin1(version::Title));
    setMinimumSize(640, 480);

    m_titleBar = new MainTitleBar(this);
    m_titleBar->setMenuBar(m_menus->upper);
    m_banner = new MainBanner(this);
    m_board = new ShortcutBoard(m_menus->lower, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(NormalMargins);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_banner);
    // Stretch factor 1 gives the board all height left over after the title bar and banner.
    layout->addWidget(m_board, 1);

    // The order of the names fixes the panel indices that placeBorderPanels uses: 0 top, 1 left, 2
    // right, 3 bottom.
    const char *const borderNames[] = {"pnl_top", "pnl_left", "pnl_right", "pnl_bottom"};
    for (int i = 0; i < 4; ++i) {
        m_borders[i] = new QWidget(this);
        m_borders[i]->setObjectName(QString::fromLatin1(borderNames[i]));
        QPalette line = m_borders[i]->palette();
        line.setColor(QPalette::Window, QColor(59, 97, 156));
        m_borders[i]->setPalette(line);
        // Auto-fill is needed for the panel to paint its palette's Window colour as a solid line.
        m_borders[i]->setAutoFillBackground(true);
    }

    // The help document's F1 works wherever the focus is in the window.
    addAction(m_menus->helpDocument);

    // The order matters. The timers need m_online, and collectGovernedItems needs the menus, title
    // bar and board built above.
    buildTimers();
    connectCommands();
    connectBoard();
    collectGovernedItems();
    // Installed on the application, so that eventFilter sees events for every widget of this
    // window, not just for the window itself.
    qApp->installEventFilter(this);
    new RefreshOnChange(books, BookChange::Settings | BookChange::Vouchers, this,
                        [this] { refreshAfterChange(); });

    // The first geometry is inset one pixel into the work area. The height cap allows 8 pixels
    // more than the work area.
    const QRect area = workArea();
    setMaximumHeight(area.height() + 8);
    setGeometry(area.x() + 1, area.y() + 1, area.width(), area.height());
}

Tmainform::~Tmainform() {
    // A pending update takes precedence over a restart. Both run only when the window is
    // destroyed.
    if (!m_updateFolder.isEmpty()) {
        UpdateHandover::start(m_updateFolder, m_books.config().updaterCommand());
    } else if (m_restartOnExit) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
    }
}

void Tmainform::buildTimers() {
    // Update check 3 s after its start, reminder scan after 1 s, update run after 200 ms, news
    // after 1 ms, close after 50 ms.
    m_updateCheckTimer = oneShot(this, "tmr_update", 3000);
    m_reminderTimer = oneShot(this, "tmr_cy", 1000);
    m_updateRunTimer = oneShot(this, "tmr_updaterun", 200);
    m_newsTimer = oneShot(this, "tmr_news", 1);
    m_closeTimer = oneShot(this, "tmr_close", 50);
    connect(m_updateCheckTimer, &QTimer::timeout, m_online, &MainOnline::startCheck);
    connect(m_reminderTimer, &QTimer::timeout, m_online, &MainOnline::scanReminders);
    connect(m_updateRunTimer, &QTimer::timeout, m_online, &MainOnline::runUpdate);
    connect(m_newsTimer, &QTimer::timeout, m_online, &MainOnline::checkNews);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    // The update check's findings: ask and download 200 ms from now, look at the news 1 ms from now.
    connect(m_online, &MainOnline::newerVersionFound, m_updateRunTimer, qOverload<>(&QTimer::start));
    // A finding that arrives while the news timer is still pending restarts the timer, so close
    // findings lead to a single news check.
    connect(m_online, &MainOnline::newsDateFound, m_newsTimer, qOverload<>(&QTimer::start));
    // A ready update ends the program through endForUpdate, not through the normal close path.
    connect(m_online, &MainOnline::updateReady, this, &Tmainform::endForUpdate);
}

void Tmainform::connectCommands() {
    const MainMenus &m = *m_menus;
    connect(m.logout, &QAction::triggered, this, &Tmainform::logout);
    connect(m.backup, &QAction::triggered, this, &Tmainform::askBackup);
    connect(m.restore, &QAction::triggered, this, &Tmainform::openRestore);
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    // The lambdas use the window as their context, so their connections end when the window is
    // destroyed.
    connect(m.calculator, &QAction::triggered, this, [] { launchCalculator(); });
    connect(m.calendar, &QAction::triggered, this,
            [this] { showPerpetualCalendar(m_books.config().backupPassword(), this); });
    connect(m.changePassword, &QAction::triggered, this, [this] { changePassword(m_books, this); });
    connect(m.systemSettings, &QAction::triggered, this, &Tmainform::openSystemSettings);
    connect(m.maintenance, &QAction::triggered, this, &Tmainform::openMaintenance);
    connect(m.seats, &QAction::triggered, this, &Tmainform::openSeats);
    // Replacement of the books by another program is handled in booksReplaced.
    connect(&m_books, &Books::replaced, this, &Tmainform::booksReplaced);
    connect(m.undoMonthEnd, &QAction::triggered, this, &Tmainform::openUndoMonthEnd);
    connect(m.rebuild, &QAction::triggered, this, &Tmainform::openRebuild);
    connect(m.helpDocument, &QAction::triggered, this, [] { openHelp(); });
    connect(m.news, &QAction::triggered, m_online, &MainOnline::showNews);
    connect(m.webSite, &QAction::triggered, this, [this] { openWebAddress(m_books.config().webSite()); });
    connect(m.onlineHelp, &QAction::triggered, this, &Tmainform::openOnlineHelp);
    connect(m.about, &QAction::triggered, this, [this] { showAbout(this); });

    using Kind = VoucherKind::Id;
    connect(m.reminders, &QAction::triggered, m_online, &MainOnline::remindersFromMenu);
    connect(m.reconciliation, &QAction::triggered, this,
            [this] { partnerreports::openReconciliation(m_books, m_reconciliationOrder, this); });
    connect(m.cashLedger, &QAction::triggered, this, [this] { openCashLedger(m_books, this); });
    connect(m.drafts, &QAction::triggered, this, [this] { openDrafts(false); });
    connect(m.partners, &QAction::triggered, this, [this] { openPartners(m_books, partnerHooks(), this); });
    connect(m.staff, &QAction::triggered, this, &Tmainform::openStaffWindow);
    connect(m.incomeCategories, &QAction::triggered, this, [this] { openIncomeCategories(m_books, this); });
    connect(m.expenseCategories, &QAction::triggered, this, [this] { openExpenseCategories(m_books, this); });
    connect(m.income, &QAction::triggered, this, [this] { openVoucher(Kind::IncomeSlip); });
    connect(m.cashExpense, &QAction::triggered, this, [this] { openVoucher(Kind::CashExpense); });
    connect(m.partnerExpense, &QAction::triggered, this, [this] { openVoucher(Kind::PartnerExpense); });
    connect(m.receipt, &QAction::triggered, this, [this] { openVoucher(Kind::Receipt); });
    connect(m.payment, &QAction::triggered, this, [this] { openVoucher(Kind::Payment); });
    connect(m.transfer, &QAction::triggered, this, [this] { openVoucher(Kind::Transfer); });
    connect(m.monthEnd, &QAction::triggered, this, [this] { openClosing(false); });
    connect(m.yearEnd, &QAction::triggered, this, [this] { openClosing(true); });
    connect(m.settledStatements, &QAction::triggered, this, [this] { openSettledStatements(m_books, this); });
    connect(m.bankImport, &QAction::triggered, this, [this] { bankwindows::openImport(m_books, this); });
    connect(m.bankMatch, &QAction::triggered, this, [this] { bankwindows::openMatch(m_books, this); });
    connect(m.bankStatement, &QAction::triggered, this,
            [this] { bankwindows::openReconciliation(m_books, this); });

    // The title-bar buttons repeat several menu commands and reach the same slots.
    connect(m_titleBar->minimiseButton(), &QAbstractButton::clicked, this, &QWidget::showMinimized);
    connect(m_titleBar->maximiseButton(), &QAbstractButton::clicked, this, &Tmainform::toggleMaximised);
    connect(m_titleBar->closeButton(), &QAbstractButton::clicked, this, &QWidget::close);
    connect(m_titleBar, &MainTitleBar::titleDoubleClicked, this, &Tmainform::toggleMaximised);
    connect(m_titleBar->userButton(), &QAbstractButton::clicked, this, &Tmainform::logout);
    connect(m_titleBar->backupButton(), &QAbstractButton::clicked, this, &Tmainform::askBackup);
    connect(m_titleBar->calculatorButton(), &QAbstractButton::clicked, this, [] { launchCalculator(); });
    connect(m_titleBar->calendarButton(), &QAbstractButton::clicked, this,
            [this] { showPerpetualCalendar(m_books.config().backupPassword(), this); });
    connect(m_titleBar->passwordButton(), &QAbstractButton::clicked, this,
            [this] { changePassword(m_books, this); });
    connect(m_titleBar->lockButton(), &QAbstractButton::clicked, this, [this] { lockScreen(m_books, this); });
}

void Tmainform::connectBoard() {
    using Kind = VoucherKind::Id;
    const ShortcutBoard &b = *m_board;
    const ShortcutPage &p = *m_board->page();
    // The board's links and picture buttons lead to the same openers as the matching menu items.
    connect(b.receiptLink(), &LinkLabel::clicked, this, [this] { openVoucher(Kind::Receipt); });
    connect(b.paymentLink(), &LinkLabel::clicked, this, [this] { openVoucher(Kind::Payment); });
    connect(b.cashLedgerLink(), &LinkLabel::clicked, this, [this] { openCashLedger(m_books, this); });
    connect(b.reconciliationLink(), &LinkLabel::clicked, this,
            [this] { partnerreports::openReconciliation(m_books, m_reconciliationOrder, this); });
    connect(b.detailSearchLink(), &LinkLabel::clicked, this,
            [this] { openPartnerSearch(m_books, partnerHooks(), this); });
    connect(p.openingLink(), &LinkLabel::clicked, this, &Tmainform::openOpening);
    connect(p.incomeButton(), &QAbstractButton::clicked, this, [this] { openVoucher(Kind::IncomeSlip); });
    connect(p.cashExpenseButton(), &QAbstractButton::clicked, this,
            [this] { openVoucher(Kind::CashExpense); });
    connect(p.partnerExpenseButton(), &QAbstractButton::clicked, this,
            [this] { openVoucher(Kind::PartnerExpense); });
    connect(p.partnersButton(), &QAbstractButton::clicked, this,
            [this] { openPartners(m_books, partnerHooks(), this); });
    connect(p.staffButton(), &QAbstractButton::clicked, this, &Tmainform::openStaffWindow);
    // The drafts picture button opens the list with the expense filter on, while the Drafts menu
    // item opens it with the filter off.
    connect(p.draftsButton(), &QAbstractButton::clicked, this, [this] { openDrafts(true); });

    connect(b.documentButton(), &QAbstractButton::clicked, this, &Tmainform::searchDocument);
    connect(b.documentBox(), &QLineEdit::returnPressed, this, &Tmainform::searchDocument);
    connect(b.partnerButton(), &QAbstractButton::clicked, this, &Tmainform::searchPartner);
    connect(b.partnerBox(), &QLineEdit::returnPressed, this, &Tmainform::searchPartner);
}

// Builds m_governed for applyRights. A right with several targets yields one entry per target: for
// example, Reports yields five entries.
void Tmainform::collectGovernedItems() {
    const MainMenus &m = *m_menus;
    const ShortcutBoard &b = *m_board;
    const ShortcutPage &p = *m_board->page();
    const std::pair<const char *, std::vector<QObject *>> table[] = {
        {Rights::Income, {m.income, p.incomeButton()}},
        {Rights::CashExpense, {m.cashExpense, p.cashExpenseButton()}},
        {Rights::PartnerExpense, {m.partnerExpense, p.partnerExpenseButton()}},
        {Rights::Receipt, {m.receipt, b.receiptLink()}},
        {Rights::Payment, {m.payment, b.paymentLink()}},
        {Rights::Transfer, {m.transfer}},
        {Rights::Reports,
         {m.reconciliation, m.cashLedger, m.settledStatements, b.reconciliationLink(), b.cashLedgerLink()}},
        {Rights::Closing, {m.monthEnd, m.yearEnd}},
        {Rights::Categories, {m.incomeCategories, m.expenseCategories}},
        {Rights::Backup, {m.backup, m.restore, m.maintenance, m_titleBar->backupButton()}},
        {Rights::SystemSettings, {m.systemSettings}},
        {Rights::Partners, {m.partners, p.partnersButton()}},
        {Rights::Staff, {m.staff, p.staffButton()}},
        {Rights::Opening, {p.openingLink()}},
        {Rights::Drafts, {m.drafts, p.draftsButton()}},
        {Rights::Admin, {m.adminMenu->menuAction()}},
        {Rights::BankReconciliation, {m.bankImport, m.bankMatch, m.bankStatement}},
    };
    // The table is flattened into (right, target) pairs in table order, with the right names
    // converted from UTF-8.
    for (const auto &[right, targets] : table)
        for (QObject *target : targets)
            m_governed.emplace_back(QString::fromUtf8(right), target);
}

void Tmainform::setLogo(const QPixmap &logo) {
    // Kept as the fallback logo for refreshBanner when the books have no logo file of their own.
    m_archiveLogo = logo;
    m_banner->setLogo(logo);
}

void Tmainform::setBanner(const QPixmap &banner) {
    m_banner->setPicture(banner);
}

void Tmainform::setPictures(const QMap<int, QByteArray> &pictures) {
    m_board->page()->setPictureList(pictures);
}

void Tmainform::activateFromOtherInstance() {
    // Only a minimised window is restored, so a maximised window keeps its state when brought
    // forward.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

QRect Tmainform::workArea() const {
    // Falls back to the primary screen while the window has none, and to 1024 × 768 if there is no
    // screen at all.
    const QScreen *current = screen() ? screen() : QGuiApplication::primaryScreen();
    return current ? current->availableGeometry() : QRect(0, 0, 1024, 768);
}

void Tmainform::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Start-up runs only on the first show; later shows, such as after a minimise, skip it.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The native window exists once the window is shown, so its screen can be followed from here
    // on.
    if (QWindow *handle = windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, &Tmainform::watchScreen);
        watchScreen(handle->screen());
    }
    runShowSequence();
}

void Tmainform::runShowSequence() {
    // Restricted mode never opens the books, so m_databaseReady stays false. applyRights then does
    // nothing, and the closing backup and state save are skipped.
    if (m_facts.restricted) {
        enterRestrictedMode();
        return;
    }
    guarded([this] {
        // Already-open books are used as they are.
        if (!m_books.isOpen())
            m_books.open(AppPaths::home(), Config(AppPaths::home()));
        // The flag is set before the remaining steps run, so it stays true even if one of those
        // steps throws.
        m_databaseReady = true;
        RestoreService::dropPreviousData(m_books.home());
        if (const QString &notice = m_books.layoutNotice(); !notice.isEmpty())
            Messenger::instance().message(notice);
        if (!m_facts.dateConfirmed)
            askWorkingDate(this, m_facts.internetTime);

        Database &db = m_books.db();
        refreshBanner();
        SettingsStore settings(db);
        // The window is maximised when the saved flag is set, and also when no flag was ever
        // saved, so the first run starts maximised.
        if (settings.flag(QStringLiteral("winstate")) || !settings.contains(QStringLiteral("winstate")))
            maximise();
        // The opening link shows only while the books are not yet in use.
        m_board->page()->setOpeningVisible(!m_books.state().inUse());
        m_board->placePage();
        m_titleBar->setUserCaption(m_books.session().userCaption());
        m_online->refreshLimits();
        m_updateCheckTimer->start();
        m_reminderTimer->start();
        // Rights are applied after the flag is set and the user's session is known.
        applyRights();
        settings.writeVersionStamps();
    });
}

void Tmainform::enterRestrictedMode() {
    m_board->hide();
    // Relies on layout() being the QVBoxLayout made in the constructor. The stretch keeps the
    // title bar and banner at the top once the board is hidden.
    static_cast<QVBoxLayout *>(layout())->addStretch(1);
    m_titleBar->setGlowButtonsVisible(false);
    for (QMenu *menu : {m_menus->toolsMenu, m_menus->advancedMenu, m_menus->helpMenu})
        menu->menuAction()->setVisible(false);
    for (QAction *item : {m_menus->logout, m_menus->logoutSeparator, m_menus->backup})
        item->setVisible(false);
}

void Tmainform::refreshBanner() {
    withBooks([this](Database &db) {
        const SettingsStore settings(db);
        m_banner->setCompanyName(BookState(db).companyName());
        QPixmap logo = m_archiveLogo;
        // The file name is "logo" plus the trimmed extension from the settings. An extension of
        // ".png" gives logo.png in the data directory.
        const QString file =
            QDir(AppPaths::dataDir())
                .filePath(QStringLiteral("logo") + settings.value(QStringLiteral("logo_ext")).trimmed());
        // Read afresh: the pixmap cache would hand back a replaced logo of the same size and second.
        if (const QImage own = QFileInfo(file).isFile() ? QImage(file) : QImage(); !own.isNull())
            logo = QPixmap::fromImage(own);
        m_banner->setLogo(settings.flag(QStringLiteral("logo_trans")) ? MainBanner::keyedOut(logo) : logo);
        m_banner->setDate(AppClock::today());
        const QScreen *current = screen();
        // The picture is stretched only on a screen at least 1024 pixels wide; with no screen it
        // is not stretched.
        m_banner->setPictureStretched(current && current->geometry().width() >= 1024);
    });
}

void Tmainform::applyRights() {
    // Before the books are ready, or in restricted mode, every item keeps its current enabled
    // state.
    if (!m_databaseReady || m_facts.restricted)
        return;
    QMap<QString, bool> held;
    // `held` caches each right's answer, so each right is queried once per call. A failed query is
    // not cached, so the right's next target queries it again.
    for (const auto &[right, target] : m_governed) {
        if (!held.contains(right)) {
            const std::optional<bool> can = quietValue([this, &name = right] { return m_books.can(name); });
            // A failing rights query leaves its items as they were.
            if (!can)
                continue;
            held.insert(right, *can);
        }
        const bool enabled = held.value(right);
        // Targets are either actions or widgets; any other object is left untouched.
        if (auto *action = qobject_cast<QAction *>(target))
            action->setEnabled(enabled);
        else if (auto *widget = qobject_cast<QWidget *>(target))
            widget->setEnabled(enabled);
    }
}

void Tmainform::closeShortly() {
    m_closeTimer->start();
}

PartnerHooks Tmainform::partnerHooks() {
    // The hooks capture this window, so they are only good while the window lives.
    return {[this](QWidget *parent, qint64 partnerId, const QString &partnerName) {
                partnerreports::openPartnerLedger(m_books, parent, partnerId, partnerName);
            },
            [this](QWidget *parent) { return importwindows::openImport(m_books, parent); }};
}

void Tmainform::closeEvent(QCloseEvent *event) {
    // After a restore the program closes without the backup prompt and starts again.
    if (!m_facts.restricted && !m_restartOnExit && m_databaseReady && m_books.isOpen() &&
        !m_closeBackup(this)) {
        event->ignore();
        return;
    }
    if (!m_facts.restricted && m_databaseReady && m_books.isOpen()) {
        // Saves whether the window is maximised; runShowSequence reads this flag on the next
        // start.
        guarded([this] { SettingsStore(m_books.db()).setFlag(QStringLiteral("winstate"), isMaximized()); });
    }
    event->accept();
    // The program is this window: windows of its own left open (the reminder list) close with it,
    // so that the program ends and a restart is not held up.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

void Tmainform::maximise() {
    // The height cap is taken from the current work area, because the screen may differ from the
    // one used in the constructor.
    setMaximumHeight(workArea().height() + 8);
    // Clears the minimised bit while setting the maximised one, so a minimised window comes back
    // maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    updateFrame();
}

void Tmainform::toggleMaximised() {
    if (isMaximized()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        updateFrame();
    } else {
        maximise();
    }
}

void Tmainform::updateFrame() {
    // When maximised, the border panels, the layout margins and the painted frame all go, and the
    // title bar switches to its maximised look.
    const bool maximised = isMaximized();
    for (QWidget *border : m_borders)
        border->setVisible(!maximised);
    layout()->setContentsMargins(maximised ? QMargins() : NormalMargins);
    m_titleBar->setMaximisedLook(maximised);
    placeBorderPanels();
    m_titleBar->placeButtons();
    update();
}

void Tmainform::placeBorderPanels() {
    const int w = width();
    const int h = height();
    // Each panel is one pixel thick and inset 3 pixels. In an 800 × 600 window the top panel is
    // (3, 3, 794, 1) and the right panel sits at x 797.
    m_borders[0]->setGeometry(3, 3, w - 6, 1);
    m_borders[1]->setGeometry(3, 3, 1, h - 6);
    m_borders[2]->setGeometry(w - 3, 3, 1, h - 6);
    m_borders[3]->setGeometry(3, h - 3, w - 6, 1);
    for (QWidget *border : m_borders)
        border->raise();
}

void Tmainform::watchScreen(QScreen *screen) {
    if (m_watchedScreen)
        disconnect(m_watchedScreen, nullptr, this, nullptr);
    m_watchedScreen = screen;
    if (screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, &Tmainform::screenGeometryChanged);
        connect(screen, &QScreen::geometryChanged, this, &Tmainform::screenGeometryChanged);
    }
}

void Tmainform::screenGeometryChanged() {
    if (isMaximized()) {
        // A window already maximised does not follow a new work area by itself.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        maximise();
    }
    // The board is placed again whether or not the window is maximised.
    m_board->placePage();
}

void Tmainform::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Catches state changes from any source, such as the system menu, and keeps the frame in step.
    if (event->type() == QEvent::WindowStateChange)
        updateFrame();
}

void Tmainform::paintEvent(QPaintEvent *event) {
    QWidget::paintEvent(event);
    // A maximised window has no painted frame.
    if (isMaximized())
        return;
    QPainter painter(this);
    paintRaisedFrame(painter, size());
}

void Tmainform::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The panels follow the new size; the painted frame is redrawn in paintEvent.
    placeBorderPanels();
}

bool Tmainform::eventFilter(QObject *watched, QEvent *event) {
    // Consumes wheel events for every widget whose top-level window is this one. Widgets in other
    // windows, such as dialogs, still get the wheel.
    if (event->type() == QEvent::Wheel && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this)
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace ledgora

#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ledgora {

// The main window's two menu bars: the upper one `MainMenu20001` in the title bar and the lower one
// `MainMenu20002` on the shortcut board. Every item carries a stable object name.
class MainMenus {
public:
    explicit MainMenus(QWidget *parent);

    QMenuBar *upper;
    QMenu *fileMenu;
    QAction *logout;
    QAction *logoutSeparator;
    QAction *backup;
    QAction *restore;
    QAction *exit;
    QMenu *toolsMenu;
    QAction *calculator;
    QAction *calendar;
    QMenu *advancedMenu;
    QAction *changePassword;
    QAction *systemSettings;
    QAction *maintenance;
    QAction *seats;
    QMenu *adminMenu;
    QAction *undoMonthEnd;
    QAction *rebuild;
    QMenu *helpMenu;
    QAction *helpDocument;
    QAction *news;
    QAction *webSite;
    QAction *onlineHelp;
    QAction *about;

    QMenuBar *lower;
    QMenu *baseDataMenu;
    QAction *partners;
    QAction *staff;
    QAction *incomeCategories;
    QAction *expenseCategories;
    QMenu *businessMenu;
    QAction *income;
    QAction *cashExpense;
    QAction *partnerExpense;
    QAction *receipt;
    QAction *payment;
    QAction *transfer;
    QAction *drafts;
    QMenu *otherMenu;
    QAction *monthEnd;
    QAction *yearEnd;
    QAction *reminders;
    QMenu *reportsMenu;
    QAction *reconciliation;
    QAction *cashLedger;
    QAction *settledStatements;
    QMenu *bankMenu;
    QAction *bankImport;
    QAction *bankMatch;
    QAction *bankStatement;
};

} // namespace ledgora

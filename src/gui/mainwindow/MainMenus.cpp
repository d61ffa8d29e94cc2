/*
 * Builds two QMenuBars with their menus and actions, and keeps raw pointers to them in public
 * fields so the main window can connect them. Three small helpers each create one thing: a
 * top-level menu, a submenu, or an action. Each helper sets an object name from a Latin-1 C string
 * and decodes the visible text as UTF-8. Both bars are created with the given widget as parent,
 * which owns them through Qt's parent ownership; MainMenus never deletes anything. The order of
 * the calls below is the order in which items are displayed.
 */
#include "MainMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace ledgora {

namespace {

// Each object name lets code find the menu with findChild regardless of its translated text.
QMenu *addMenu(QMenuBar *bar, const char *name, const char *title) {
    // The & in a title marks its mnemonic letter, so "(&F)" gives the menu an Alt+F accelerator.
    QMenu *menu = bar->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// This overload creates a submenu. Its title appears as an item of the parent menu, and its own
// items open as a nested popup.
QMenu *addMenu(QMenu *parent, const char *name, const char *title) {
    QMenu *menu = parent->addMenu(QString::fromUtf8(title));
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The menu owns the returned action, and the caller keeps the pointer only for connecting and
// toggling.
QAction *addItem(QMenu *menu, const char *name, const char *text) {
    QAction *action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

MainMenus::MainMenus(QWidget *parent) {
    upper = new QMenuBar(parent);
    upper->setObjectName(QStringLiteral("MainMenu20001"));

    fileMenu = addMenu(upper, "menu_file", "文件(&F)");
    logout = addItem(fileMenu, "mi_logout", "注销<&O>");
    // The separator is also a QAction, so keeping it in a field lets callers show or hide it like
    // any item.
    logoutSeparator = fileMenu->addSeparator();
    backup = addItem(fileMenu, "mi_backup", "数据备份<&B>");
    restore = addItem(fileMenu, "mi_restore", "数据恢复<&R>");
    exit = addItem(fileMenu, "mi_exit", "退出<&X>");

    toolsMenu = addMenu(upper, "menu_tools", "辅助(&A)");
    calculator = addItem(toolsMenu, "mi_calc", "计算器<&C>");
    calendar = addItem(toolsMenu, "mi_wnl", "万年历<&D>");

    advancedMenu = addMenu(upper, "menu_advanced", "高级(&V)");
    changePassword = addItem(advancedMenu, "mi_changepw", "修改用户密码<&P>");
    systemSettings = addItem(advancedMenu, "mi_settings", "系统设置<&S>...");
    maintenance = addItem(advancedMenu, "mi_maintain", "数据的维护<&O>");
    seats = addItem(advancedMenu, "mi_seats", "在线用户<&U>");
    // The admin submenu is nested inside the advanced menu rather than added to the bar.
    adminMenu = addMenu(advancedMenu, "menu_admin", "超级管理员");
    undoMonthEnd = addItem(adminMenu, "mi_fanjs", "撤消月结算(&F)");
    rebuild = addItem(adminMenu, "mi_rebuild", "系统重建<&C>");

    helpMenu = addMenu(upper, "menu_help", "帮助(&H)");
    helpDocument = addItem(helpMenu, "mi_help", "帮助文档<&M>");
    // F1 is shown next to the item in the menu and triggers the action while the menu bar's window
    // is active.
    helpDocument->setShortcut(Qt::Key_F1);
    news = addItem(helpMenu, "mi_news", "最新消息<&E>");
    webSite = addItem(helpMenu, "mi_website", "Velmarek软件网站<&H>");
    onlineHelp = addItem(helpMenu, "mi_onlinehelp", "在线帮助<&F>");
    about = addItem(helpMenu, "mi_about", "关于<&A>...");

    // The lower bar also starts under the same parent. MainTitleBar::setMenuBar and the
    // ShortcutBoard constructor reparent whichever bar they are given.
    lower = new QMenuBar(parent);
    lower->setObjectName(QStringLiteral("MainMenu20002"));

    baseDataMenu = addMenu(lower, "menu_jbxx", "基本信息");
    partners = addItem(baseDataMenu, "mi_wldw", "往来单位");
    staff = addItem(baseDataMenu, "mi_nbzy", "内部职员");
    incomeCategories = addItem(baseDataMenu, "mi_srkm", "收入科目");
    expenseCategories = addItem(baseDataMenu, "mi_zckm", "支出科目");

    businessMenu = addMenu(lower, "menu_ywcl", "业务处理");
    income = addItem(businessMenu, "mi_qtsr", "收入单");
    cashExpense = addItem(businessMenu, "mi_xjfy", "现金支出");
    partnerExpense = addItem(businessMenu, "mi_ybfy", "往来支出");
    receipt = addItem(businessMenu, "mi_skd", "收款单");
    payment = addItem(businessMenu, "mi_fkd", "付款单");
    transfer = addItem(businessMenu, "mi_txzz", "提现转帐");
    drafts = addItem(businessMenu, "mi_cg", "草稿");
    // The other submenu goes under the business menu, after the draft item, so it appears last in
    // that menu.
    otherMenu = addMenu(businessMenu, "menu_qt", "其它");
    monthEnd = addItem(otherMenu, "mi_yuejie", "月结算");
    yearEnd = addItem(otherMenu, "mi_nj", "年结算");
    reminders = addItem(otherMenu, "mi_cy", "应收应付提醒");

    reportsMenu = addMenu(lower, "menu_tjbb", "统计与报表");
    reconciliation = addItem(reportsMenu, "mi_wlfx", "往来对帐");
    cashLedger = addItem(reportsMenu, "mi_xjlsz", "钱流明细帐");
    settledStatements = addItem(reportsMenu, "mi_yjbb", "月结报表");

    bankMenu = addMenu(lower, "menu_yhdz", "银行对账");
    bankImport = addItem(bankMenu, "mi_bankimport", "导入对账单");
    bankMatch = addItem(bankMenu, "mi_bankmatch", "银行对账");
    bankStatement = addItem(bankMenu, "mi_bankrec", "余额调节表");
}

} // namespace ledgora

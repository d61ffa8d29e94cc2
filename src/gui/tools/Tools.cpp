/*
 * Free functions behind the tools menu. Each one starts an external program, a window or the
 * browser, and reports failure through Messenger instead of returning it. The perpetual calendar
 * keeps a single window across calls in a static guarded pointer. The about box is modal and lives
 * only for one exec.
 */
#include "Tools.h"

#include "Tfmabout.h"
#include "Tfmwnl.h"
#include "common/Messenger.h"
#include "platform/AppPaths.h"
#include "tools/HelpInstaller.h"
#include "tools/MemoryInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ledgora {

void launchCalculator() {
    // Tries the listed programs in order and stops at the first one that is found on the search
    // path and starts. The message shows only when every one of them fails.
    for (const char *name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
    Messenger::instance().message(QStringLiteral("没有找到计算器程序，请先安装 gnome-calculator 等计算器。"));
}

void showPerpetualCalendar(const QString &archivePassword, QWidget *parent) {
    // A QPointer turns null once its window is deleted, so a later call builds a new window. While
    // the window lives, the password and parent of later calls are ignored.
    static QPointer<Tfmwnl> open;
    if (!open) {
        // No parent: a child window would be blocked together with its parent by a modal window.
        open = new Tfmwnl(archivePassword);
        if (parent) {
            // The calendar has no parent, so this connection closes it when the calling window is
            // destroyed.
            QObject::connect(parent, &QObject::destroyed, open.data(), &QWidget::close);
            // Centres the calendar on the caller's top-level window: that window's centre minus
            // half the calendar's own size.
            open->move(parent->window()->geometry().center() - open->rect().center());
        }
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void openHelp() {
    const QString index = QDir(AppPaths::helpDir()).filePath(QStringLiteral("index.html"));
    // Only when index.html is missing is installHelp tried, into the program home. On success, the
    // same path computed above is opened.
    if (!QFileInfo::exists(index) && !installHelp(AppPaths::home())) {
        Messenger::instance().message(QStringLiteral("帮助文件丢失，无法打开帮助文档。"));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(index)))
        Messenger::instance().message(QStringLiteral("无法打开帮助文档，请确认系统中安装了网页浏览器。"));
}

void showAbout(QWidget *parent) {
    // The modal dialog lives on the stack and is destroyed as soon as exec returns.
    Tfmabout about(MemoryInfo::read(), parent);
    about.exec();
}

void openWebAddress(const QString &url) {
    // fromUserInput also accepts an address without a scheme and turns it into a full URL.
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(url)))
        Messenger::instance().message(
            QStringLiteral("无法打开网址 %1，请确认系统中安装了网页浏览器。").arg(url));
}

} // namespace ledgora

/*
 * Exercises the perpetual calendar Tfmwnl, the calculator launcher, the about box with its memory
 * pie, the MemoryInfo parser and the help installer. Each test runs with a temporary home and a
 * ScriptedMessenger that collects messages. Tests that fix AppClock rely on TearDown to reset it.
 * The calendar is looked up among the visible top-level windows after showPerpetualCalendar. It is
 * closed with pending deletions flushed, so the next lookup cannot find a stale one.
 */
#include "tools/Tools.h"
#include "common/ScriptedMessenger.h"
#include "platform/AppClock.h"
#include "platform/AppPaths.h"
#include "platform/Config.h"
#include "support/ModalAnswer.h"
#include "support/TestHome.h"
#include "tools/HelpInstaller.h"
#include "tools/LunarMonthView.h"
#include "tools/MemoryInfo.h"
#include "tools/Tfmabout.h"
#include "tools/Tfmwnl.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Returns the first visible Tfmwnl among the top-level windows, or nullptr; hidden ones are
// skipped.
Tfmwnl *openCalendar() {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *calendar = qobject_cast<Tfmwnl *>(w); calendar && calendar->isVisible())
            return calendar;
    }
    return nullptr;
}

void closeCalendar(Tfmwnl *calendar) {
    calendar->close();
    // Runs pending deferred deletions now, so a calendar scheduled for deletion on close is gone
    // before the next case looks for one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Tools : public ::testing::Test {
protected:
    void SetUp() override { AppPaths::setHome(home.path()); }
    // Clearing the home and resetting AppClock keeps a temporary directory or a fixed date from
    // reaching later tests.
    void TearDown() override {
        AppPaths::setHome(QString());
        AppClock::reset();
    }

    test::TestHome home;
    ScriptedMessenger messenger;
};

// Receives what QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL passed to open, in order of arrival.
    QList<QUrl> urls;
public slots:
    // Named by the slot string given to QDesktopServices::setUrlHandler, which then calls it
    // instead of handing the URL to the desktop.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

TEST_F(Tools, PerpetualCalendar_ArchiveMissingOrDamaged_SaysSoOverABlankPage) {
    const QString archive = home.filePath(QStringLiteral("data/misc.rez"));
    // Both a missing archive and one that is not a zip must leave the window open on a blank page
    // with a message naming the problem.
    const struct {
        const char *content; // nullptr: no file
        const char *message;
    } cases[] = {{nullptr, "文件丢失，无法打开万年历"}, {"not a zip", "文件misc.rez已损坏，无法打开万年历"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        QFile::remove(archive);
        if (c.content) {
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        messenger.clear();
        showPerpetualCalendar(Config().backupPassword(), nullptr);
        Tfmwnl *calendar = openCalendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->windowTitle(), QStringLiteral("万年历"));
        // The message is awaited for up to two seconds after the window is found, and only then
        // compared.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messenger.texts().isEmpty(); }, 2000));
        EXPECT_EQ(messenger.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(calendar->showsCalendar());
        closeCalendar(calendar);
    }
}

TEST_F(Tools, PerpetualCalendar_ShowsTheMonthWithLunarDaysTermsAndFestivals) {
    // With the date fixed at 2026-02-17, the grid starts on Monday 2026-01-26: February 1 is a
    // Sunday, so its week begins six days earlier.
    AppClock::fix(QDateTime(QDate(2026, 2, 17), QTime(9, 0)));
    showPerpetualCalendar(Config().backupPassword(), nullptr);
    Tfmwnl *calendar = openCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->showsCalendar());
    EXPECT_EQ(calendar->windowModality(), Qt::NonModal);
    EXPECT_EQ(calendar->parentWidget(), nullptr);

    LunarMonthView *view = calendar->monthView();
    EXPECT_EQ(view->selectedDate(), QDate(2026, 2, 17));
    EXPECT_EQ(view->firstShownDay(), QDate(2026, 1, 26)) << "weeks start on Monday";
    const struct {
        QDate date;
        const char *label;
    } labels[] = {
        {QDate(2026, 2, 17), "春节"}, {QDate(2026, 2, 19), "初三"},   {QDate(2026, 2, 4), "立春"},
        {QDate(2026, 2, 16), "除夕"}, {QDate(2026, 3, 19), "二月"},   {QDate(2026, 2, 1), "十四"},
        {QDate(2026, 3, 5), "惊蛰"},  {QDate(2023, 3, 22), "闰二月"},
    };
    for (const auto &c : labels)
        EXPECT_EQ(view->lunarLabel(c.date).text, QString::fromUtf8(c.label))
            << c.date.toString().toStdString();
    EXPECT_EQ(calendar->findChild<QLabel *>(QStringLiteral("lbl_lunar"))->text(), QStringLiteral("正月初一"));
    EXPECT_EQ(calendar->findChild<QLabel *>(QStringLiteral("lbl_ganzhi"))->text(),
              QStringLiteral("丙午年【马年】"));

    // The next-year button moves the year box to 2027, and the today button then brings the
    // selection back to the fixed date.
    QTest::mouseClick(calendar->findChild<QToolButton *>(QStringLiteral("btn_nextyear")), Qt::LeftButton);
    EXPECT_EQ(calendar->findChild<QComboBox *>(QStringLiteral("cb_year"))->currentText(),
              QStringLiteral("2027年"));
    QTest::mouseClick(calendar->findChild<QWidget *>(QStringLiteral("btn_today")), Qt::LeftButton);
    EXPECT_EQ(view->selectedDate(), QDate(2026, 2, 17));
    EXPECT_TRUE(messenger.texts().isEmpty());
    closeCalendar(calendar);
}

TEST_F(Tools, PerpetualCalendar_StaysUsableWhileAnotherWindowIsModal) {
    AppClock::fix(QDateTime(QDate(2026, 2, 17), QTime(9, 0)));
    showPerpetualCalendar(Config().backupPassword(), nullptr);
    Tfmwnl *calendar = openCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar));

    QDialog modal;
    modal.resize(200, 100);
    int monthWhileModal = 0;
    test::whenModal(QString(), [&](QWidget *shown) {
        EXPECT_EQ(shown, &modal);
        // Through the window, as the platform delivers a click: that is where modality blocks input.
        QWidget *next = calendar->findChild<QToolButton *>(QStringLiteral("btn_nextmonth"));
        QTest::mouseClick(calendar->windowHandle(), Qt::LeftButton, {},
                          next->mapTo(calendar, next->rect().center()));
        monthWhileModal = calendar->monthView()->month();
        modal.accept();
    });
    modal.exec();
    // The click reached the calendar while the dialog was modal, moving the month from February to
    // March.
    EXPECT_EQ(monthWhileModal, 3);

    // A second call does not open another calendar; openCalendar finds the same window.
    showPerpetualCalendar(Config().backupPassword(), nullptr);
    EXPECT_EQ(openCalendar(), calendar) << "a second call brings the open calendar forward";
    closeCalendar(calendar);
}

TEST_F(Tools, Calculator_FirstOneFoundIsStartedElseTheUserIsTold) {
    // PATH is saved, then replaced by an empty directory, so no calculator is found and the user
    // gets the install message.
    const QByteArray path = qgetenv("PATH");
    test::TempDir bin;
    qputenv("PATH", bin.path().toLocal8Bit());
    launchCalculator();
    EXPECT_EQ(messenger.texts(),
              QStringList{QStringLiteral("没有找到计算器程序，请先安装 gnome-calculator 等计算器。")});

    const QString marker = bin.filePath(QStringLiteral("started"));
    // Both candidates are scripts that write their own name to the marker, so the name read back
    // shows which one launchCalculator started when both exist.
    for (const char *name : {"galculator", "xcalc"}) {
        QFile script(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\necho %1 > '%2'\n").arg(QString::fromLatin1(name), marker).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    messenger.clear();
    launchCalculator();
    // PATH is put back straight after the launch, before the wait, so it is restored even when the
    // checks below fail.
    qputenv("PATH", path);
    // The script runs as a separate process, so the marker is polled for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), QByteArray("galculator"));
    EXPECT_TRUE(messenger.texts().isEmpty());
}

TEST_F(Tools, About_ShowsBuildAndMemoryWithAPieOfUsedAndFree) {
    // With 8000000 KB total and 2000000 KB available, the used slice is 8000000 − 2000000 =
    // 6000000 and comes first, followed by the available slice.
    MemoryInfo memory;
    memory.totalKb = 8000000;
    memory.availableKb = 2000000;
    Tfmabout about(memory);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lbl_product"))->text(), QStringLiteral("Ledgora"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lbl_build"))->text(), QStringLiteral("Build  604"));
    EXPECT_EQ(about.findChild<QLabel *>(QStringLiteral("lbl_memory"))->text(), QStringLiteral("8000000 KB"));
    auto *view = about.findChild<QChartView *>(QStringLiteral("chart_memory"));
    ASSERT_NE(view, nullptr);
    auto *pie = qobject_cast<QPieSeries *>(view->chart()->series().value(0));
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->slices().size(), 2);
    EXPECT_TRUE(pie->slices().at(0)->label().startsWith(QStringLiteral("已用内存")));
    EXPECT_EQ(pie->slices().at(0)->value(), 6000000);
    EXPECT_TRUE(pie->slices().at(1)->label().startsWith(QStringLiteral("可用内存")));
    EXPECT_EQ(pie->slices().at(1)->value(), 2000000);
}

TEST_F(Tools, MemoryInfo_ReadsTheKernelsFigures) {
    // Where MemAvailable is present it is taken as is, and used is total minus it: 16314180 −
    // 10245432 = 6068748.
    const MemoryInfo modern = MemoryInfo::parse("MemTotal:       16314180 kB\nMemFree:         1034560 kB\n"
                                                "MemAvailable:   10245432 kB\nBuffers:          412340 kB\n");
    EXPECT_EQ(modern.totalKb, 16314180);
    EXPECT_EQ(modern.availableKb, 10245432);
    EXPECT_EQ(modern.usedKb(), 16314180 - 10245432);
    // Without MemAvailable the available figure is built from free, buffers and cached: 100 + 50 +
    // 250 = 400 KB.
    const MemoryInfo old =
        MemoryInfo::parse("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n");
    EXPECT_EQ(old.availableKb, 400);
    EXPECT_FALSE(MemoryInfo::parse("garbage").isKnown());
    // read() uses this machine's figures, so only their range is checked.
    const MemoryInfo here = MemoryInfo::read();
    EXPECT_GT(here.totalKb, 0);
    EXPECT_LE(here.availableKb, here.totalKb);
}

TEST_F(Tools, Help_MissingPagesAreInstalledThenTheIndexOpens) {
    // Skips when the pages are neither in the resources nor installable into the home.
    if (!QFile::exists(QStringLiteral(":/help/index.html")) && !installHelp(home.path()))
        GTEST_SKIP() << "the help pages are not packed into this build";
    // With the help folder removed, openHelp must install the pages and hand the index's file URL
    // to the registered handler, here the catcher.
    QDir(home.filePath(QStringLiteral("help"))).removeRecursively();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    openHelp();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    const QString index = home.filePath(QStringLiteral("help/index.html"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(index)});
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("help/vouchers.html"))));
    // The installed index must be writable; the edit below writes to it, and a later installHelp
    // must keep the edited text.
    EXPECT_TRUE(QFileInfo(index).isWritable());
    EXPECT_TRUE(messenger.texts().isEmpty());

    QFile edited(index);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("own page");
    edited.close();
    EXPECT_TRUE(installHelp(home.path()));
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), QByteArray("own page")) << "pages already there are left alone";
}

#include "ToolsTest.moc"

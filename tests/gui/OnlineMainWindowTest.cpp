/*
 * Drives the main window's online features end to end against a local test service. The fixture
 * points the service host, download host and update public key variables at that service and at a
 * fresh key pair, scripts the version, news-date and update-file answers, and serves a signed
 * archive and a news page. Each test calls checked(), which opens the window and runs the check at
 * once. It then watches visible top-level windows, the scripted messenger, stored settings and the
 * temporary folder. TMPDIR is redirected for each test and restored in TearDown, so update folders
 * land where the test can look.
 */
#include "archive/ZipArchive.h"
#include "online/MainOnline.h"
#include "online/OnlineCheck.h"
#include "online/Tfmgg.h"
#include "online/Tfmupdate.h"
#include "online/UpdateDownload.h"
#include "online/UpdateSignature.h"
#include "support/MainWindowHome.h"
#include "support/TestService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace ledgora;
using Behaviour = test::TestService::Behaviour;

namespace {

// Server path of the archive; the update-file answer "u170.zip#" names its file part, and the
// signature is served at the same path with ".sig" added.
const QString ArchivePath = QStringLiteral("/kxq/proupdate/u170.zip");
// SetUp appends a character after this date in the service's answer, yet the news test expects
// exactly this value stored, without that character.
const QString NewsDate = QStringLiteral("2026-12-01 08:30:00");

// Returns null both when no visible widget has the name and when the one found is not a T, so a
// hidden window counts as gone.
template <typename T> T *topLevel(const char *name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return qobject_cast<T *>(w);
    return nullptr;
}

// The main window against the local service, with a signed update archive that carries an updater.
class OnlineMainWindow : public test::MainWindowHome {
protected:
    // The service lives on the test's thread and answers only while that thread's event loop runs,
    // which is why every wait here spins the loop with QTest.
    test::TestService service;
    // A new key pair for each test: the public key goes into the environment and the secret key
    // signs the archive.
    UpdateSignature::KeyPair maker = UpdateSignature::generate();
    // The updater script qvupdate creates a file named started in its working folder, which the
    // update test waits for; data.bin is 256 KiB of filler that the test finds in the unpacked
    // folder.
    QByteArray archive =
        test::TestService::zip({{QStringLiteral("qvupdate"), QByteArray("#!/bin/sh\ntouch started\n")},
                                {QStringLiteral("data.bin"), QByteArray(256 * 1024, 'x')}});
    // SetUp sets only the first three, but TearDown clears all four.
    const char *const variables[4] = {"LEDGORA_SERVICE_HOST", "LEDGORA_DOWNLOAD_HOST",
                                      "LEDGORA_UPDATE_PUBLIC_KEY", "LEDGORA_UPDATER_COMMAND"};

    // The update folders go to a temporary folder of the test's own.
    QTemporaryDir temp;
    // Captured when the fixture is built, before SetUp overwrites TMPDIR; an empty value is
    // restored as unset.
    QByteArray savedTemp = qgetenv("TMPDIR");

    void SetUp() override {
        MainWindowHome::SetUp();
        // Set before the check starts, so the download's ledgora-update-* folders are created
        // under temp.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        qputenv(variables[0], service.host().toUtf8());
        qputenv(variables[1], service.host().toUtf8());
        qputenv(variables[2], maker.publicKey.toBase64());
        // The version answer is '#'-separated: with 1.65 and 1.69 the news test expects no update
        // question, while the update test answers 1.70#1.80# and gets 1.70 as the newer version.
        service.answer(QStringLiteral("kxq_mc_getver_tallvane"), "1.65#1.69#");
        service.answer(QStringLiteral("kxq_mc_getnewsdate"), (NewsDate + QStringLiteral("x")).toUtf8());
        service.answer(QStringLiteral("kxq_mc_getupdatefile_tallvane"), "u170.zip#");
        // The signature covers exactly these archive bytes, so any change to the served archive
        // makes verification fail.
        service.serve(ArchivePath, archive);
        service.serve(ArchivePath + QStringLiteral(".sig"), UpdateSignature::sign(archive, maker.secretKey));
        // The page contains a script element; the news test checks only that the heading text
        // reaches the view.
        service.serve(
            QStringLiteral("/kxq/news/index.html"),
            QStringLiteral("<html><body><h1>新版发布</h1><script>x()</script></body></html>").toUtf8());
    }
    void TearDown() override {
        for (const char *name : variables)
            qunsetenv(name);
        MainWindowHome::TearDown();
        // A TMPDIR that was set to an empty string comes back unset.
        if (savedTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp);
    }

    // Shows the main window and runs the update and news check at once instead of after 3 s.
    MainOnline &checked() {
        open();
        MainOnline &online = *window->online();
        // Each service request is capped at 1000 ms; the 10 s wait covers the whole check, and the
        // extra 50 ms gives the window's loop time to handle what the check handed back.
        online.setTimeoutMs(1000);
        online.startCheck();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !online.check()->isRunning(); }, 10000));
        QTest::qWait(50);
        return online;
    }
};

} // namespace

// Fresh settings store no news date, so the date the check finds opens the news window and is
// stored; a second check with that same date then opens nothing.
TEST_F(OnlineMainWindow, NewsOpensOnceForADateNotYetShownAndShowsThePageWithoutScripts) {
    MainOnline &online = checked();
    Tfmgg *news = nullptr;
    // news is assigned inside the predicate so the window that was found is kept.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (news = topLevel<Tfmgg>("Tfmgg")) != nullptr; }, 3000));
    auto *view = news->findChild<QTextBrowser *>(QStringLiteral("wb_gg"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->toPlainText().contains(QStringLiteral("新版发布")); }, 3000));
    EXPECT_EQ(view->size(), QSize(540, 433));
    EXPECT_TRUE(news->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(settings.value(QStringLiteral("news")), NewsDate);
    // Disabling the main window must leave the news window enabled.
    window->setEnabled(false);
    EXPECT_TRUE(news->isEnabled()) << "a download disables the main window, not the news";
    window->setEnabled(true);
    EXPECT_TRUE(messenger.texts().isEmpty()) << "1.69 is no newer version";
    // Return closes the news window; the wait then finds no visible one.
    QTest::keyClick(news, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([] { return topLevel<Tfmgg>("Tfmgg") == nullptr; }, 2000));

    online.checkNews();
    EXPECT_EQ(topLevel<Tfmgg>("Tfmgg"), nullptr) << "the stored date now equals the news date";

    // 帮助 › 最新消息 opens it any time; a page that cannot be fetched says so in the view.
    service.misbehave(QStringLiteral("/kxq/news/index.html"), Behaviour::ServerError);
    // The window is looked up right after trigger() with no wait, so the menu action shows it at
    // once; only the page load is awaited.
    window->findChild<QAction *>(QStringLiteral("mi_news"))->trigger();
    news = topLevel<Tfmgg>("Tfmgg");
    ASSERT_NE(news, nullptr);
    view = news->findChild<QTextBrowser *>(QStringLiteral("wb_gg"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText() == Tfmgg::FailedText; }, 3000));
    news->close();
}

// With the date already stored, the check must open nothing; the extra 100 ms gives a late window
// the chance to show before the check.
TEST_F(OnlineMainWindow, NewsDateAlreadyShownOpensNothing) {
    settings.setValue(QStringLiteral("news"), NewsDate);
    checked();
    QTest::qWait(100);
    EXPECT_EQ(topLevel<Tfmgg>("Tfmgg"), nullptr);
}

// 1.70 is the newer version, the news command fails so no news window opens, and the queued yes
// answers the update question.
TEST_F(OnlineMainWindow, AnAgreedUpdateDownloadsWithProgressAndHandsOverOnExit) {
    service.answer(QStringLiteral("kxq_mc_getver_tallvane"), "1.70#1.80#");
    service.answer(QStringLiteral("kxq_mc_getnewsdate"), "NETWORK_ERROR");
    QList<int> progressSeen;
    messenger.queueAsk(true);
    MainOnline &online = checked();
    EXPECT_EQ(online.newerVersion(), QStringLiteral("1.70"));
    // Every poll while the progress window is visible records its bar's maximum and checks that
    // the main window is disabled; the wait ends once programEnds turns positive.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (auto *progress = topLevel<Tfmupdate>("Tfmupdate")) {
                progressSeen << progress->findChild<QProgressBar *>(QStringLiteral("g"))->maximum();
                EXPECT_EQ(progress->size(), QSize(364, 93));
                EXPECT_FALSE(window->isEnabled());
            }
            return programEnds > 0;
        },
        10000));
    EXPECT_EQ(messenger.texts(), QStringList{MainOnline::UpdateQuestion});
    // The last post to the service sends the chosen version as verhao.
    EXPECT_EQ(service.posts().last().value(QStringLiteral("verhao")), QStringLiteral("1.70"));
    EXPECT_FALSE(progressSeen.isEmpty());
    EXPECT_FALSE(window->isVisible());

    // The updater starts from the unpacked folder when the window goes.
    const QStringList folders = QDir(temp.path()).entryList({QStringLiteral("ledgora-update-*")}, QDir::Dirs);
    ASSERT_EQ(folders.size(), 1);
    const QDir unpacked(QDir(temp.path()).filePath(folders.first()));
    EXPECT_TRUE(unpacked.exists(QStringLiteral("data.bin")));
    // The updater has not run yet; it starts only once the window is destroyed by the reset below.
    EXPECT_FALSE(unpacked.exists(QStringLiteral("started")));
    window.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return unpacked.exists(QStringLiteral("started")); }, 5000));
}

// Both a server error and a slow answer must end with the failure text, no program end, the window
// enabled and visible again, and no newer version kept.
TEST_F(OnlineMainWindow, AFailedDownloadSaysSoAndTheProgramGoesOn) {
    service.answer(QStringLiteral("kxq_mc_getver_tallvane"), "1.75#");
    for (const Behaviour failure : {Behaviour::ServerError, Behaviour::Slow}) {
        service.misbehave(ArchivePath, failure);
        // 2500 ms is longer than the 1000 ms request timeout set in checked(), so Slow ends as a
        // time-out.
        service.slowMs = 2500;
        messenger.clear();
        messenger.queueAsk(true);
        checked();
        EXPECT_TRUE(QTest::qWaitFor([&] { return messenger.texts().size() == 2; }, 10000));
        EXPECT_EQ(messenger.texts(), (QStringList{MainOnline::UpdateQuestion, UpdateDownload::FailedText}));
        EXPECT_EQ(programEnds, 0);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(topLevel<Tfmupdate>("Tfmupdate"), nullptr);
        EXPECT_TRUE(window->online()->newerVersion().isEmpty());
    }
    // Neither failed round leaves an update folder behind.
    EXPECT_TRUE(QDir(temp.path()).entryList({QStringLiteral("ledgora-update-*")}, QDir::Dirs).isEmpty());
}

// After the answer no, a direct runUpdate() asks nothing more; the messenger still holds only the
// first question.
TEST_F(OnlineMainWindow, ADeclinedOrUnverifiableUpdateIsNotAskedAgain) {
    service.answer(QStringLiteral("kxq_mc_getver_tallvane"), "1.75#");
    messenger.queueAsk(false);
    MainOnline &online = checked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messenger.texts().isEmpty(); }, 3000));
    online.runUpdate();
    EXPECT_EQ(messenger.texts(), QStringList{MainOnline::UpdateQuestion});

    // Without a public key no archive could ever be applied, so nothing is offered.
    qunsetenv("LEDGORA_UPDATE_PUBLIC_KEY");
    messenger.clear();
    checked();
    // 400 ms gives any question time to appear before the messenger is checked.
    QTest::qWait(400);
    EXPECT_TRUE(messenger.texts().isEmpty());
    EXPECT_EQ(programEnds, 0);
}

/*
 * Tests the online pieces below the main window against the local test service: the form-posting
 * client with its single NetworkError answer, the internet time fetch, the background check, the
 * signed update download and the updater handover. The fixture serves a 1.70 archive, a signature
 * made with a fresh key pair, and the update-file answer that names the archive. download() runs
 * one UpdateDownload until its finished signal and returns the folder it reports. The service
 * lives on the test's thread, so every wait must spin that thread's event loop, as
 * QSignalSpy::wait and QTest::qWaitFor do.
 */
#include "archive/ZipArchive.h"
#include "online/InternetTime.h"
#include "online/OnlineCheck.h"
#include "online/ServiceClient.h"
#include "online/UpdateDownload.h"
#include "online/UpdateHandover.h"
#include "online/UpdateSignature.h"
#include "platform/AppClock.h"
#include "support/TestService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;
using Behaviour = test::TestService::Behaviour;

namespace {

// The update-file answer "u170.zip#" names this file; the signature is served at this path with
// ".sig" added.
const QString ArchivePath = QStringLiteral("/kxq/proupdate/u170.zip");

// The local service with a signed update archive for version 1.70 that carries an updater script.
class OnlineService : public ::testing::Test {
protected:
    test::TestService service;
    UpdateSignature::KeyPair maker = UpdateSignature::generate();
    // The script writes its working directory into started, which the handover test compares with
    // the unpacked folder.
    QByteArray archive =
        test::TestService::zip({{QStringLiteral("qvupdate"), QByteArray("#!/bin/sh\npwd > started\n")},
                                {QStringLiteral("bin/ledgora"), QByteArray("new program")}});

    void SetUp() override {
        // The '#' ends the archive name; the "no archive named" case drops it, and the download
        // must fail.
        service.answer(QStringLiteral("kxq_mc_getupdatefile_tallvane"), "u170.zip#");
        service.serve(ArchivePath, archive);
        service.serve(ArchivePath + QStringLiteral(".sig"), UpdateSignature::sign(archive, maker.secretKey));
    }

    // Latin-1 Base64 text of the public key, the form UpdateDownload takes as its key.
    QString publicKey() const { return QString::fromLatin1(maker.publicKey.toBase64()); }

    // Runs a download to its end; the folder it leaves, empty on failure.
    QString download(const QString &key, int timeoutMs = 5000) {
        // Both hosts are the local service; the key and the timeout for each request come from the
        // caller.
        UpdateDownload download({service.host(), service.host(), key, timeoutMs});
        QSignalSpy finished(&download, &UpdateDownload::finished);
        download.start(QStringLiteral("1.70"));
        // finished may already have fired during start(), so the test waits only when the spy is
        // still empty.
        if (finished.isEmpty()) {
            EXPECT_TRUE(finished.wait(15000));
        }
        EXPECT_EQ(finished.size(), 1);
        // The second argument of finished is the folder; on an empty spy value(0) gives an empty
        // list, so the result is an empty string.
        return finished.value(0).value(1).toString();
    }
};

} // namespace

// The verhao value holds a space, '&', '=' and '+', and it must arrive unchanged, so the client
// sends it encoded as form data.
TEST_F(OnlineService, ClientPostsTheCommandAsAFormAndFollowsRedirects) {
    service.answer(QStringLiteral("kxq_mc_getver_tallvane"), "1.70#");
    const ServiceClient client(service.host());
    EXPECT_EQ(client.post(QStringLiteral("kxq_mc_getver_tallvane")), QStringLiteral("1.70#"));
    EXPECT_EQ(client.post(QStringLiteral("kxq_mc_getupdatefile_tallvane"),
                          {{QStringLiteral("verhao"), QStringLiteral("1.70 &=+")}}),
              QStringLiteral("u170.zip#"));
    ASSERT_EQ(service.posts().size(), 2);
    EXPECT_EQ(service.posts().at(1).value(QStringLiteral("verhao")), QStringLiteral("1.70 &=+"));

    // Posting to host/moved reaches the answer only through this redirect, so the client posts to
    // the host followed by /kxq/serverd.php and follows redirects.
    service.redirect(QStringLiteral("/moved/kxq/serverd.php"), QStringLiteral("/kxq/serverd.php"));
    EXPECT_EQ(ServiceClient(service.host() + QStringLiteral("/moved"))
                  .post(QStringLiteral("kxq_mc_getver_tallvane")),
              QStringLiteral("1.70#"));
}

TEST_F(OnlineService, ClientAnswersNetworkErrorForEveryFailure) {
    const QString command = QStringLiteral("kxq_mc_getver_tallvane");
    service.answer(command, "1.70#");
    service.slowMs = 2000;
    for (const Behaviour behaviour :
         {Behaviour::Slow, Behaviour::ServerError, Behaviour::Garbage, Behaviour::Drop}) {
        service.misbehave(command, behaviour);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(ServiceClient(service.host(), 500).post(command), ServiceClient::NetworkError)
            << static_cast<int>(behaviour);
        // Each failure must be answered within 1900 ms, under the 2000 ms slow delay, so the
        // client's 500 ms timeout is what ends a slow answer.
        EXPECT_LT(clock.elapsed(), 1900);
    }
    // A port nothing listens on and a text that is no URL also give NetworkError.
    EXPECT_EQ(ServiceClient(QStringLiteral("http://127.0.0.1:1")).post(command), ServiceClient::NetworkError);
    EXPECT_EQ(ServiceClient(QStringLiteral("no host")).post(command), ServiceClient::NetworkError);
}

// The answered timestamp becomes the program's today; reset() restores the real clock for later
// tests, and a server error then makes the fetch return false.
TEST_F(OnlineService, InternetTimeSetsTheProgramsClockFromTheService) {
    service.answer(QStringLiteral("kxq_mc_getdatetime"), "2026-12-12 21:05:33");
    EXPECT_TRUE(InternetTime::fetchAndApply(ServiceClient(service.host())));
    EXPECT_EQ(AppClock::today(), QDate(2026, 12, 12));
    AppClock::reset();

    service.misbehave(QStringLiteral("kxq_mc_getdatetime"), Behaviour::ServerError);
    EXPECT_FALSE(InternetTime::fetchAndApply(ServiceClient(service.host())));
}

// The service would take 20 s, yet the startup fetch must give up in under 10 s; it is given only
// the host and no timeout of its own.
TEST_F(OnlineService, InternetTimeAtStartupGivesUpOnASilentServiceSoon) {
    service.answer(QStringLiteral("kxq_mc_getdatetime"), "2026-12-12 21:05:33");
    service.misbehave(QStringLiteral("kxq_mc_getdatetime"), Behaviour::Slow);
    service.slowMs = 20000;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(InternetTime::fetchAtStartup(service.host()));
    EXPECT_LT(clock.elapsed(), 10000);
}

// "abc" is no version and must be skipped, so 1.75 is the finding; the news answer has a character
// after the date that must be dropped.
TEST_F(OnlineService, CheckRunsOffTheCallersThreadAndHandsBackItsFindings) {
    service.answer(QStringLiteral("kxq_mc_getver_tallvane"), "abc#1.75#");
    service.answer(QStringLiteral("kxq_mc_getnewsdate"), "2026-12-01 08:30:00x");
    OnlineCheck check(service.host(), 5000);
    QSignalSpy versions(&check, &OnlineCheck::newerVersionFound);
    QSignalSpy news(&check, &OnlineCheck::newsDateFound);
    QSignalSpy finished(&check, &OnlineCheck::finished);
    check.start();
    // The second start() while the check is running adds no requests: the service sees two posts,
    // one per question.
    check.start();
    // The service lives on this thread: it can only answer while this thread's loop runs.
    EXPECT_TRUE(check.isRunning());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(versions.value(0).value(0).toString(), QStringLiteral("1.75"));
    EXPECT_EQ(news.value(0).value(0).toString(), QStringLiteral("2026-12-01 08:30:00"));
    EXPECT_EQ(service.posts().size(), 2);
}

// A dropped version request and a news answer that is no date emit neither finding, yet finished
// still fires.
TEST_F(OnlineService, CheckStaysSilentWhenTheServiceFails) {
    service.misbehave(QStringLiteral("kxq_mc_getver_tallvane"), Behaviour::Drop);
    service.answer(QStringLiteral("kxq_mc_getnewsdate"), "not a date");
    OnlineCheck check(service.host(), 5000);
    QSignalSpy versions(&check, &OnlineCheck::newerVersionFound);
    QSignalSpy news(&check, &OnlineCheck::newsDateFound);
    QSignalSpy finished(&check, &OnlineCheck::finished);
    check.start();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(versions.isEmpty());
    EXPECT_TRUE(news.isEmpty());
}

// With the right key, the download returns the unpacked folder, which must be unreadable for group
// and others.
TEST_F(OnlineService, AVerifiedArchiveIsUnpackedAndItsUpdaterStartedInItsFolder) {
    const QString folder = download(publicKey());
    ASSERT_FALSE(folder.isEmpty());
    const QDir dir(folder);
    EXPECT_TRUE(dir.exists(QStringLiteral("bin/ledgora")));
    EXPECT_EQ(QFile(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // The handover refuses an updater that does not exist and one whose name climbs out of the
    // folder with "../".
    EXPECT_FALSE(UpdateHandover::start(folder, QStringLiteral("missing")));
    EXPECT_FALSE(UpdateHandover::start(folder, QStringLiteral("../qvupdate")));
    ASSERT_TRUE(UpdateHandover::start(folder, QStringLiteral("qvupdate")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dir.exists(QStringLiteral("started")); }, 5000));
    QFile started(dir.filePath(QStringLiteral("started")));
    started.open(QIODevice::ReadOnly);
    // Matching canonical paths show that the updater ran with the unpacked folder as its working
    // directory.
    EXPECT_EQ(QDir(QString::fromUtf8(started.readAll().trimmed())).canonicalPath(), dir.canonicalPath());
    // This folder lies under the system temporary folder, so the test removes it itself.
    QDir(folder).removeRecursively();
}

// Every case must return an empty folder and leave the test's own temporary folder empty, so a
// failure also removes what it had unpacked or downloaded.
TEST_F(OnlineService, EveryDoubtfulDownloadFailsAndLeavesNothingBehind) {
    const QString sig = ArchivePath + QStringLiteral(".sig");
    // Its only entry climbs out of the unpack folder; it is signed with the right key, so only the
    // entry check can reject it.
    const QByteArray evil = test::TestService::zip({{QStringLiteral("../escaped"), QByteArray("x")}});
    const struct {
        const char *what;
        std::function<void(test::TestService &)> arrange;
        // When set, the download verifies with the public key of a new, unrelated key pair.
        bool otherKey;
    } cases[] = {
        {"tampered archive", [&](test::TestService &s) { s.serve(ArchivePath, archive + "x"); }, false},
        {"wrong key", [](test::TestService &) {}, true},
        {"missing signature", [&](test::TestService &s) { s.unserve(sig); }, false},
        {"signature dropped", [&](test::TestService &s) { s.misbehave(sig, Behaviour::Drop); }, false},
        {"entry outside the folder",
         [&](test::TestService &s) {
             s.serve(ArchivePath, evil);
             s.serve(sig, UpdateSignature::sign(evil, maker.secretKey));
         },
         false},
        {"time-out", [&](test::TestService &s) { s.misbehave(ArchivePath, Behaviour::Slow); }, false},
        {"HTTP 500", [&](test::TestService &s) { s.misbehave(ArchivePath, Behaviour::ServerError); }, false},
        {"no archive named",
         [](test::TestService &s) { s.answer(QStringLiteral("kxq_mc_getupdatefile_tallvane"), "u170.zip"); },
         false},
    };
    // A temporary folder of this test's own, so that what a failure leaves behind shows.
    const QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    for (const auto &c : cases) {
        // SetUp serves the genuine archive, signature and update-file answer again, undoing what
        // the previous case changed, and the two Normal calls clear earlier misbehaviour.
        SetUp();
        service.misbehave(ArchivePath, Behaviour::Normal);
        service.misbehave(sig, Behaviour::Normal);
        // The slow delay of 1500 ms exceeds the 500 ms timeout passed to download(), so the
        // time-out case ends by timeout.
        service.slowMs = 1500;
        c.arrange(service);
        const QString key =
            c.otherKey ? QString::fromLatin1(UpdateSignature::generate().publicKey.toBase64()) : publicKey();
        EXPECT_TRUE(download(key, 500).isEmpty()) << c.what;
        EXPECT_TRUE(QDir(temp.path()).isEmpty()) << c.what;
    }
    // An empty key must make the download fail as well.
    EXPECT_TRUE(download(QString()).isEmpty()) << "no key configured";
    if (savedTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
}

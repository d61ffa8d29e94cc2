#include "common/ScriptedMessenger.h"
#include "core/ReportFixture.h"
#include "datacare/BackupService.h"
#include "datacare/DataMaintenance.h"
#include "datacare/RestoreService.h"
#include "datacare/SystemRebuild.h"
#include "datacare/Tfmseats.h"
#include "reports/CashFlowModel.h"
#include "reports/Tfmstats_xjlsz.h"
#include "support/OpenBooks.h"
#include "support/TestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// Chooses the test server for the books made next, when there is one (the fixture skips otherwise).
struct OnTheServer {
    OnTheServer() {
        if (!test::TestServer::url().isEmpty())
            qputenv("LEDGORA_TEST_ENGINE", "server");
    }
    ~OnTheServer() { qunsetenv("LEDGORA_TEST_ENGINE"); }
};

// Two programs on the same server books: this one (`mine`) and another seat (`theirs`).
class ServerSeats : private OnTheServer, public test::ReportBooks {
protected:
    Books mine;
    Books theirs;
    const UserRecord other{QStringLiteral("00013"), QStringLiteral("王芳"), false};

    void SetUp() override {
        LEDGORA_NEED_TEST_SERVER();
        ReportBooks::SetUp();
        test::nameCompanyAndPeriod(db, QStringLiteral("星光商贸"), QDate(2026, 1, 1));
        test::openBooks(mine, home.path(), clerk);
        test::openBooks(theirs, home.path(), other);
    }
    void TearDown() override {
        mine.close();
        theirs.close();
        ReportBooks::TearDown();
    }
};

TEST_F(ServerSeats, APostingAtOneSeatReachesTheLedgerWindowOpenAtTheOther) {
    money(Kind::Receipt, QDate(2026, 1, 2), QStringLiteral("200"));
    Tfmstats_xjlsz window(mine);
    window.show();
    const int before = window.model().rowCount();
    ASSERT_EQ(before, 1);

    const PostingResult posted =
        PostingService(theirs.db(), other, [](const QStringList &) { return true; })
            .post(voucher(Kind::Receipt, QDate(2026, 1, 3),
                          {line(QStringLiteral("24"), QStringLiteral("现金"), QStringLiteral("30"))}));
    ASSERT_TRUE(posted.posted()) << posted.message.toStdString();
    // The other seat's commit comes in through the event loop, within about a second.
    QElapsedTimer waited;
    waited.start();
    while (window.model().rowCount() == before && waited.elapsed() < 2000)
        QTest::qWait(20);
    EXPECT_EQ(window.model().rowCount(), before + 1);
}

// Who works on the books is listed at every seat, and what needs the books alone names the others until
// they leave.
TEST_F(ServerSeats, EverySeatIsListedAndWhatNeedsTheBooksAloneNamesTheOthers) {
    const std::vector<ServerSeat::Seat> seats = mine.seats();
    ASSERT_EQ(seats.size(), 2u);
    EXPECT_EQ(seats[0].user, mine.session().userCaption());
    EXPECT_EQ(seats[1].user, QStringLiteral("王芳(00013)"));
    EXPECT_EQ(seats[1].computer, QSysInfo::machineHostName());
    EXPECT_TRUE(seats[1].since.isValid());

    Tfmseats window(mine);
    const auto *grid = window.findChild<QTableWidget *>(QStringLiteral("grid"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("王芳(00013)"));

    EXPECT_TRUE(mine.othersHold());
    const QString refusal = mine.inUseText();
    EXPECT_TRUE(refusal.contains(QStringLiteral("王芳(00013)"))) << refusal.toStdString();
    EXPECT_EQ(DataMaintenance::run(mine).message, refusal);
    EXPECT_EQ(SystemRebuild::run(mine, {}, QString()).message, refusal);

    theirs.close();
    theirs.lock().release();
    EXPECT_FALSE(mine.othersHold());
    EXPECT_EQ(mine.seats().size(), 1u);
    const Outcome maintained = DataMaintenance::run(mine);
    EXPECT_TRUE(maintained.ok()) << maintained.message.toStdString();
}

TEST_F(ServerSeats, BooksReplacedElsewhereAreAnnouncedToTheOtherSeats) {
    QSignalSpy replaced(&mine, &Books::replaced);
    QSignalSpy changed(&mine, &Books::changed);
    theirs.db().announceReplaced();
    ASSERT_TRUE(replaced.wait(2000));
    EXPECT_EQ(changed.count(), 0);
}

// The seat that restored the books is not told that its books were replaced: it did so itself, through the
// connection it had before it opened the restored books.
TEST_F(ServerSeats, TheSeatThatRestoresHearsNothingOfItsOwnRestore) {
    test::TempDir backups;
    ASSERT_TRUE(BackupService(mine).backup(backups.path()).ok());
    theirs.close();
    theirs.lock().release();
    QSignalSpy replaced(&mine, &Books::replaced);
    const Asker agreeing{[](const QString &) { return true; }, [](const QString &) { return Outcome(); }};
    const Outcome restored =
        RestoreService::run(mine, QDir(backups.path()).filePath(BackupService::ArchiveName), agreeing);
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString();
    EXPECT_FALSE(replaced.wait(800));
}

} // namespace

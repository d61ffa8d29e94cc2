/*
 * Tests BooksLock, a per-folder lock under which shared holders coexist and an alone holder
 * excludes them. It also checks that restore, system rebuild, data maintenance and year end refuse
 * with InUseMessage while a second process holds the books, leaving folder and database
 * byte-for-byte unchanged. BooksHolder is the body that the second process runs.
 */
#include "books/BooksLock.h"
#include "DataCareFixture.h"
#include "closing/YearEnd.h"
#include "datacare/DataMaintenance.h"
#include "datacare/RestoreService.h"
#include "datacare/SystemRebuild.h"
#include "support/SecondProcess.h"

#include <cstdio>
#include <iostream>

using namespace ledgora;

// Run only as the second process of test::BooksHolder.
TEST(BooksHolder, HoldsTheBooksOfTheGivenFolder) {
    // Only test::BooksHolder sets this variable; in an ordinary run the test skips instead of
    // blocking on stdin.
    const QString home = qEnvironmentVariable(test::BooksHolder::HomeVariable);
    if (home.isEmpty())
        GTEST_SKIP() << "runs as the second process of other tests";
    Books books;
    books.open(home, Config(home));
    // Flushed at once so whoever reads this process's output sees it while the books are held;
    // getline then blocks, keeping them held until a line or end of input arrives.
    std::printf("books held\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

namespace {

class BooksAlone : public test::DataCareBooks {};

} // namespace

TEST(BooksLockTest, HoldersInOneFolderShareAndAnAloneHolderExcludesThem) {
    test::TempDir home;
    BooksLock first(home.path());
    BooksLock second(home.path());
    ASSERT_TRUE(first.share());
    ASSERT_TRUE(second.share());
    // Refused while second still shares, and the refusal must not drop first's shared hold.
    EXPECT_FALSE(first.takeAlone());
    EXPECT_TRUE(first.held()) << "a refused conversion keeps the shared hold";
    second.release();
    EXPECT_TRUE(first.takeAlone());
    // With first alone, second cannot share; shareAgain converts first back to shared, which lets
    // second in.
    EXPECT_FALSE(second.share(100));
    first.shareAgain();
    EXPECT_TRUE(second.share(100));
    // The lock file lives at BooksLock::FileName in the home folder, not under data/.
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("data/books.lock"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(BooksLock::FileName)));
}

TEST_F(BooksAlone, OperationsThatNeedTheBooksAloneRefuseWhileAnotherProgramHoldsThem) {
    ASSERT_TRUE(takeBackup().ok());
    registerVoucher(QStringLiteral("SK20260105001"));
    test::BooksHolder other(open.home.path());
    // Snapshots of the folder and the database, compared after all four refusals to show nothing
    // was written.
    const QByteArray folder = test::folderHash(open.home.path());
    const QString books = test::dumpBooks(db());

    EXPECT_TRUE(this->books().othersHold());
    EXPECT_EQ(RestoreService(open.home.path(), config).restore(archive(), &this->books()).message,
              BooksLock::InUseMessage);
    EXPECT_EQ(SystemRebuild::run(this->books(), {}, QStringLiteral("x")).message, BooksLock::InUseMessage);
    EXPECT_EQ(DataMaintenance::run(this->books()).message, BooksLock::InUseMessage);
    EXPECT_EQ(
        YearEnd::run(this->books(), {QDate(2026, 12, 31), QStringLiteral("2026年")}, QDate(2026, 12, 31))
            .message,
        BooksLock::InUseMessage);
    EXPECT_EQ(test::folderHash(open.home.path()), folder);
    EXPECT_EQ(test::dumpBooks(db()), books);
    EXPECT_TRUE(this->books().isOpen());

    // Once the other process ends, othersHold turns false and the same restore succeeds.
    other.end();
    EXPECT_FALSE(this->books().othersHold());
    const Outcome restored = RestoreService(open.home.path(), config).restore(archive(), &this->books());
    EXPECT_TRUE(restored.ok()) << restored.message.toStdString();
}

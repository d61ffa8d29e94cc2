/*
 * Drives the tool's data-care commands (backup, restore, rebuild, compact and close-year) against
 * books opened with 1000 in cash and 5000 in the bank, plus one partner, C00000001. The fixture
 * adds a scratch folder for archives, a helper that posts a confirmed cash receipt, and a helper
 * that puts the super user's password in front of a command. The tests check which runs end with
 * exit code 1, 2 or 3 and which of them change the cash balance, so each expected balance follows
 * from the receipts posted before it. OtherProgram holds a shared lock on books.lock to show that
 * the commands needing the books alone are refused while it lives.
 */
#include "CliFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace ledgora::test {
namespace {

class CliDataCare : public CliBooks {
protected:
    // Folder the backup command is pointed at; the archive lands there as backup.bak, which
    // archive() relies on.
    TempDir backups;

    // The base SetUp must run first, since it lays out the books that the opening balances and the
    // partner are written into.
    void SetUp() override {
        CliBooks::SetUp();
        open(QStringLiteral("1000"), QStringLiteral("5000"));
        addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
    }
    // On failure, ASSERT_EQ only leaves this helper and the calling test carries on, so the test's
    // later balance checks then show the difference.
    void receive(const QString &amount) {
        const QJsonObject receipt{{QStringLiteral("kind"), QStringLiteral("收款单")},
                                  {QStringLiteral("partner"), QStringLiteral("C00000001")},
                                  {QStringLiteral("handler"), Admin},
                                  {QStringLiteral("lines"), QJsonArray{line(QStringLiteral("现金"), amount)}},
                                  {QStringLiteral("confirm"), true}};
        const CliRun run = post(receipt);
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    // The path the backup command gives its archive when told --to a folder, checked against the
    // command's own "archive" field.
    QString archive() const { return QDir(backups.path()).filePath(QStringLiteral("backup.bak")); }
    // The super user's own password, which restore and rebuild ask for as their windows do.
    static QStringList typed(const QStringList &arguments) {
        // The password goes in front of the command word as a global option; without it these
        // commands end with exit code 3.
        return QStringList{QStringLiteral("--password"), QStringLiteral("velqo")} + arguments;
    }
};

// Cash goes from 1000 to 1300 with the first receipt, the backup is taken, and a second receipt
// brings it to 1500. Each refused restore must leave 1500 in place, and only the restore with the
// typed password brings it back to 1300.
TEST_F(CliDataCare, BackupRestoreRoundTripAsksForConfirmationAndAPassword) {
    receive(QStringLiteral("300"));
    // A wrong password stops even the backup, with exit code 3.
    EXPECT_EQ(cli({QStringLiteral("--password"), QStringLiteral("wrong"), QStringLiteral("backup"),
                   QStringLiteral("--to"), backups.path()})
                  .exitCode,
              3);
    EXPECT_EQ(ok({QStringLiteral("backup"), QStringLiteral("--to"), backups.path()})
                  .value(QStringLiteral("archive"))
                  .toString(),
              archive());
    ASSERT_TRUE(QFileInfo::exists(archive()));

    receive(QStringLiteral("200"));
    ASSERT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1500"));

    // Without --yes the restore stops at the question its window asks and ends with exit code 1.
    const CliRun unconfirmed = cli({QStringLiteral("restore"), archive()});
    EXPECT_EQ(unconfirmed.exitCode, 1) << unconfirmed;
    EXPECT_EQ(unconfirmed.error(), QStringLiteral("确定要恢复数据吗？")) << unconfirmed;
    EXPECT_EQ(cli({QStringLiteral("restore"), archive(), QStringLiteral("--yes")}).exitCode, 3)
        << "the default password is no typed one";
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1500"));

    // This run has no typed password and still gets the missing-file message, so the archive is
    // looked for before the password is checked.
    const CliRun missing = cli(
        {QStringLiteral("restore"), backups.filePath(QStringLiteral("none.bak")), QStringLiteral("--yes")});
    EXPECT_EQ(missing.error(), QStringLiteral("找不到数据备份文件")) << missing;

    ok(typed({QStringLiteral("restore"), archive(), QStringLiteral("--yes")}));
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1300"));
    // After a successful restore, no data.before-restore copy is left in the program folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("data.before-restore"))));
}

// Another program holding the books of a program folder, as every program that opens them does: a
// shared lock on books.lock beside data/.
class OtherProgram {
public:
    // Opens or creates books.lock with owner-only permissions and takes a non-blocking shared read
    // lock on it; the zeroed start and length cover the whole file. The lock belongs to this open
    // file description, so it holds until the descriptor is closed.
    explicit OtherProgram(const QString &home)
        : m_fd(::open(QFile::encodeName(QDir(home).filePath(QStringLiteral("books.lock"))).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        struct flock shared = {};
        shared.l_type = F_RDLCK;
        shared.l_whence = SEEK_SET;
        EXPECT_EQ(::fcntl(m_fd, F_OFD_SETLK, &shared), 0);
    }
    // Closing the descriptor drops the lock, which is what lets the restore after the test's inner
    // block go through.
    ~OtherProgram() { ::close(m_fd); }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

private:
    int m_fd;
};

TEST_F(CliDataCare, OperationsNeedingTheBooksAloneRefuseWhileAnotherProgramHoldsThem) {
    ok({QStringLiteral("backup"), QStringLiteral("--to"), backups.path()});
    receive(QStringLiteral("200"));
    const QString inUse = QStringLiteral("其他程序正在使用帐套，请先关闭其他程序再进行此操作。");
    {
        OtherProgram window(home.path());
        // Restore and rebuild carry the password, so their refusal comes from the lock and not
        // from the login check.
        for (const QStringList &command :
             {typed({QStringLiteral("restore"), archive(), QStringLiteral("--yes")}),
              typed({QStringLiteral("rebuild"), QStringLiteral("--yes")}),
              QStringList{QStringLiteral("compact")},
              QStringList{QStringLiteral("close-year"), QStringLiteral("--date"),
                          QStringLiteral("2026-12-31"), QStringLiteral("--name"), QStringLiteral("2026年"),
                          QStringLiteral("--yes")}}) {
            const CliRun run = cli(command);
            EXPECT_EQ(run.exitCode, 1) << run;
            EXPECT_EQ(run.error(), inUse) << run;
        }
        EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1200"));
        EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("data/data.dat"))));
    }
    // Outside the block the lock is gone, so the same restore now succeeds and cash returns to the
    // archived 1000.
    ok(typed({QStringLiteral("restore"), archive(), QStringLiteral("--yes")}));
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1000"));
}

// With data/ removed there are no books to log in to, so even a wrong password lets the restore
// run, and cash comes back as 1000.
TEST_F(CliDataCare, RestoreIntoAProgramFolderWithoutBooksNeedsNoLogin) {
    ok({QStringLiteral("backup"), QStringLiteral("--to"), backups.path()});
    QDir(QDir(home.path()).filePath(QStringLiteral("data"))).removeRecursively();
    const CliRun run = cli({QStringLiteral("--password"), QStringLiteral("wrong"), QStringLiteral("restore"),
                            archive(), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0) << run;
    EXPECT_EQ(balance(QStringLiteral("cash")), QStringLiteral("1000"));
}

TEST_F(CliDataCare, RebuildKeepsWhatIsNamedAndCompactKeepsTheBooks) {
    receive(QStringLiteral("300"));
    // Rebuild without --yes ends with exit code 1, with the unknown --keep value stock it ends
    // with 2, and with --yes but no typed password it ends with 3.
    EXPECT_EQ(cli({QStringLiteral("rebuild")}).exitCode, 1);
    EXPECT_EQ(cli({QStringLiteral("rebuild"), QStringLiteral("--keep"), QStringLiteral("stock"),
                   QStringLiteral("--yes")})
                  .exitCode,
              2);
    EXPECT_EQ(cli({QStringLiteral("rebuild"), QStringLiteral("--yes")}).exitCode, 3);
    // After keeping partners, the one partner is still listed but its receivable reads 0, and the
    // setting createion reads 0.
    ok(typed({QStringLiteral("rebuild"), QStringLiteral("--keep"), QStringLiteral("partners"),
              QStringLiteral("--yes")}));
    EXPECT_EQ(ok({QStringLiteral("setting"), QStringLiteral("get"), QStringLiteral("createion")})
                  .value(QStringLiteral("value"))
                  .toString(),
              QStringLiteral("0"));
    const QJsonArray partners = ok({QStringLiteral("partners")}).value(QStringLiteral("partners")).toArray();
    ASSERT_EQ(partners.size(), 1);
    EXPECT_EQ(partners[0][QStringLiteral("receivable")].toString(), QStringLiteral("0"));

    // Compact reports that the maintenance is done and leaves the partner in place.
    EXPECT_EQ(ok({QStringLiteral("compact")}).value(QStringLiteral("message")).toString(),
              QStringLiteral("数据维护工作已经完成。"));
    EXPECT_EQ(ok({QStringLiteral("partners")}).value(QStringLiteral("partners")).toArray().size(), 1);
}

} // namespace
} // namespace ledgora::test

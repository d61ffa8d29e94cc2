/*
 * Tests the files a new program folder starts with and the checks around them. The books must open
 * with the config's database key, with a super user whose password is the default. The interface
 * and misc archives must open with their passwords, and every file must be owner-only. Creation
 * must refuse a folder that already holds books and must leave no half-made folder when it fails.
 * The startup check must look for the three files in a fixed order, and the config must take the
 * database key from the environment, else the config file, else its default.
 */
#include "books/DataFolder.h"
#include "archive/InterfaceArchive.h"
#include "archive/ZipArchive.h"
#include "auth/PasswordHash.h"
#include "db/Database.h"
#include "platform/Config.h"
#include "platform/StartupCheck.h"
#include "support/FileModes.h"
#include "support/TestHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace ledgora;

TEST(DataFolder, LaysOutEncryptedBooksAndArchives) {
    test::TestHome home;
    const Config config;
    const QDir data(home.filePath(QStringLiteral("data")));
    // The main database opens with the config's key; the side database below opens with it too and
    // throws with any other key.
    Database main(data.filePath(QStringLiteral("data.dat")), config.databaseKey());
    EXPECT_TRUE(main.tableExists(QStringLiteral("customer_lc")));
    const QString adminPw =
        main.scalar(QStringLiteral("SELECT pw FROM customer_members WHERE 职员编号='admin'")).toString();
    EXPECT_TRUE(PasswordHash::verify(config.defaultAdminPassword(), adminPw));
    EXPECT_NO_THROW(Database(data.filePath(QStringLiteral("sdata.dat")), config.databaseKey()));
    EXPECT_THROW(Database(data.filePath(QStringLiteral("sdata.dat")), "wrong"), DbError);

    const InterfacePack pack = InterfaceArchive::unpack(data.filePath(QStringLiteral("interface.rez")),
                                                        config.interfacePassword(), home.path());
    EXPECT_FALSE(pack.styleSheet.isEmpty());
    // The logo must carry the BMP signature, and each listed picture the PNG signature.
    EXPECT_TRUE(pack.logo.startsWith("BM"));
    for (int index : {4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 26, 27, 63, 64, 65, 66, 67, 68})
        EXPECT_TRUE(pack.pictures.value(index).startsWith("\x89PNG")) << index;
    EXPECT_EQ(config.interfacePassword().size(), 21);
    EXPECT_TRUE(ZipArchive::read(data.filePath(QStringLiteral("misc.rez")), config.backupPassword(),
                                 QStringLiteral("wnlist.htm"))
                    .contains("<html"));
}

TEST(DataFolder, BooksAndArchivesAreForTheOwnerOnly) {
    // The 0700 and 0600 modes must hold under the umask this helper sets, not just under a
    // permissive one.
    test::UsualUmask umask;
    test::TempDir home;
    ASSERT_TRUE(DataFolder::create(home.path(), Config()).ok());
    const QString data = home.filePath(QStringLiteral("data"));
    EXPECT_EQ(test::modeOf(data), 0700);
    QStringList names;
    // Hidden and system files are included so an extra file of any kind would break the exact list
    // below.
    for (QDirIterator it(data, QDir::Files | QDir::Hidden | QDir::System); it.hasNext();) {
        const QString file = it.next();
        names << it.fileName();
        EXPECT_EQ(test::modeOf(file), 0600) << file.toStdString();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("data.dat"), QStringLiteral("interface.rez"),
                                  QStringLiteral("misc.rez"), QStringLiteral("sdata.dat")}));
}

TEST(DataFolder, RefusesAFolderThatAlreadyHoldsBooks) {
    test::TestHome home;
    const QString mainDb = home.filePath(QStringLiteral("data/data.dat"));
    // The main database's bytes before the attempt; the attempt must leave them exactly as they
    // were.
    const QByteArray before = [&] {
        QFile f(mainDb);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const DataFolder::Result result = DataFolder::create(home.path(), Config());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.message, DataFolder::AlreadyHoldsBooksMessage);
    QFile f(mainDb);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST(DataFolder, FailureLeavesNoHalfCreatedFolder) {
    test::TempDir dir;
    // A file where the scratch folder must go makes the creation fail part-way.
    QFile blocker(dir.filePath(QStringLiteral(".data-creating")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DataFolder::Result result = DataFolder::create(dir.path(), Config());
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.message.isEmpty());
    // No data folder may remain after the failed creation.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("data"))));
}

TEST(StartupCheck, ChecksFilesInOrder) {
    struct Case {
        QStringList present;
        StartupCheck::Outcome outcome;
    };
    const QString rez = QStringLiteral("interface.rez"), side = QStringLiteral("sdata.dat"),
                  main = QStringLiteral("data.dat");
    // The first missing file in the order interface.rez, sdata.dat, data.dat decides the outcome;
    // files later in that order do not matter.
    const Case cases[] = {
        {{}, StartupCheck::Outcome::InterfaceMissing},
        {{main}, StartupCheck::Outcome::InterfaceMissing},
        {{rez}, StartupCheck::Outcome::SideDatabaseMissing},
        {{rez, main}, StartupCheck::Outcome::SideDatabaseMissing},
        {{rez, side}, StartupCheck::Outcome::MainDatabaseMissing},
        {{rez, side, main}, StartupCheck::Outcome::Ok},
    };
    for (const Case &c : cases) {
        test::TempDir home;
        QDir(home.path()).mkdir(QStringLiteral("data"));
        for (const QString &name : c.present) {
            QFile f(home.filePath(QStringLiteral("data/") + name));
            f.open(QIODevice::WriteOnly);
        }
        EXPECT_EQ(StartupCheck::checkFiles(home.path()), c.outcome)
            << c.present.join(QLatin1Char(',')).toStdString();
    }
    // The messages name the missing file.
    EXPECT_EQ(StartupCheck::message(StartupCheck::Outcome::InterfaceMissing),
              QStringLiteral("文件interface.rez丢失，程序无法正常启动。"));
    EXPECT_EQ(StartupCheck::message(StartupCheck::Outcome::SideDatabaseMissing),
              QStringLiteral("文件sdata.dat丢失，程序无法正常启动。"));
    EXPECT_TRUE(StartupCheck::stops(StartupCheck::Outcome::SideDatabaseMissing));
    // Only some outcomes stop the start: a missing side database does, a missing main database
    // does not.
    EXPECT_FALSE(StartupCheck::stops(StartupCheck::Outcome::MainDatabaseMissing));
}

TEST(Config, EnvironmentOverridesFileOverridesDefault) {
    test::TempDir home;
    // With no config file in the home, the built-in default key is used.
    EXPECT_EQ(Config(home.path()).databaseKey(), QByteArray("memhajmqx_taw2995ch"));
    QFile f(home.filePath(QStringLiteral("ledgora.conf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[database]\nkey=from-file\n");
    f.close();
    EXPECT_EQ(Config(home.path()).databaseKey(), QByteArray("from-file"));
    qputenv("LEDGORA_DB_KEY", "from-env");
    EXPECT_EQ(Config(home.path()).databaseKey(), QByteArray("from-env"));
    // Unsetting the variable keeps the override from reaching later tests in the same process.
    qunsetenv("LEDGORA_DB_KEY");
}

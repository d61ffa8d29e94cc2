/*
 * Tests the zip archive layer and the interface-pack unpacker built on it. Covered are
 * password-protected writing and reading, owner-only file modes, refusal of damaged or
 * path-escaping archives, and the temporary folder the unpacker draws and then removes. Each test
 * writes an archive with ZipArchive::write, reads it back through readAll, extractAll or
 * InterfaceArchive::unpack, and checks both the returned data and what is left on disk. One
 * fixture test replaces RandomCode's digit source, and TearDown resets it so later tests draw real
 * digits.
 */
#include "archive/InterfaceArchive.h"
#include "archive/ZipArchive.h"
#include "platform/RandomCode.h"
#include "support/FileModes.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <zip.h>

using namespace ledgora;

// The 200000-byte entry and the non-ASCII HTML entry check that both large and UTF-8 content come
// back unchanged. Entries return in the order written, which the index checks below rely on.
TEST(ZipArchive, RoundTripWithPasswordAndWrongPasswordFailsCleanly) {
    test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("a.rez"));
    const QByteArray big(200000, 'x');
    ZipArchive::write(
        path, {{QStringLiteral("wnlist.htm"), "<html>万年历</html>"}, {QStringLiteral("sub/big.bin"), big}},
        QStringLiteral("secret"));

    const auto entries = ZipArchive::readAll(path, QStringLiteral("secret"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].data, QByteArray("<html>万年历</html>"));
    EXPECT_EQ(entries[1].data, big);

    // A wrong password and an empty one must both throw rather than return unreadable bytes.
    EXPECT_THROW(ZipArchive::readAll(path, QStringLiteral("wrong")), ArchiveError);
    EXPECT_THROW(ZipArchive::readAll(path, QString()), ArchiveError);
    const QString target = dir.filePath(QStringLiteral("out"));
    // A failed extraction must be all-or-nothing: no extracted entry under the target, and no
    // hidden .part file left in the test directory's top level.
    EXPECT_THROW(ZipArchive::extractAll(path, QStringLiteral("wrong"), target), ArchiveError);
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/wnlist.htm")));
    EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Hidden | QDir::Files).size());
}

TEST(ZipArchive, WrittenAndExtractedFilesAreForTheOwnerOnly) {
    // The umask guard stays in scope for the whole test; even so, the written archive, the
    // rewritten archive and the extracted file must each come out 0600 (owner read/write only).
    test::UsualUmask umask;
    test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("backup.rez"));
    ZipArchive::write(path, {{QStringLiteral("data.dat"), "books"}}, QStringLiteral("secret"));
    EXPECT_EQ(test::modeOf(path), 0600);
    // Rewriting keeps it private too.
    ZipArchive::write(path, {{QStringLiteral("data.dat"), "books again"}}, QStringLiteral("secret"));
    EXPECT_EQ(test::modeOf(path), 0600);
    const QString out = dir.filePath(QStringLiteral("out"));
    ZipArchive::extractAll(path, QStringLiteral("secret"), out);
    EXPECT_EQ(test::modeOf(out + QStringLiteral("/data.dat")), 0600);
}

// The file begins with the zip local-header signature and then holds nothing valid. readAll must
// throw ArchiveError with a non-empty message, and FAIL() catches the case where it returns
// normally.
TEST(ZipArchive, DamagedArchiveFailsWithMessage) {
    test::TempDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.rez"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 not really a zip");
    f.close();
    try {
        ZipArchive::readAll(path, QStringLiteral("p"));
        FAIL();
    } catch (const ArchiveError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST(ZipArchive, RefusesUnsafeEntriesBeforeWritingAnything) {
    // Each name tries to leave the target folder: plain parent traversal, an absolute path,
    // traversal after a subfolder, and a drive-letter path.
    for (const char *evil : {"../evil.txt", "/abs.txt", "a/../../evil.txt", "C:/x.txt"}) {
        test::TempDir dir;
        const QString path = dir.filePath(QStringLiteral("evil.zip"));
        // Written with libzip directly: the program itself never makes such entries.
        int err = 0;
        // ZIP_CREATE | ZIP_TRUNCATE makes a new file or empties an existing one at this path.
        zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_NE(za, nullptr);
        // The last argument to zip_source_buffer is 0, so libzip does not free the buffer; being
        // static, it outlives zip_close.
        static const char ok[] = "fine";
        // A harmless entry comes first, so the checks below show that every entry is validated
        // before anything is written, not just entries up to the bad one.
        zip_file_add(za, "ok.txt", zip_source_buffer(za, ok, 4, 0), 0);
        zip_file_add(za, evil, zip_source_buffer(za, ok, 4, 0), 0);
        ASSERT_EQ(zip_close(za), 0);

        // The target is two levels down (out/in), so "../evil.txt" would land in out/, which is
        // exactly where the last check looks.
        const QString target = dir.filePath(QStringLiteral("out/in"));
        // The archive was written without encryption, hence the empty password.
        EXPECT_THROW(ZipArchive::extractAll(path, QString(), target), ArchiveError) << evil;
        EXPECT_FALSE(QFile::exists(target + QStringLiteral("/ok.txt"))) << evil;
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out/evil.txt"))));
    }
}

namespace {
// Before each test this builds an interface archive with a password. It holds a style sheet, a
// logo and a nested misc.rez of numbered pictures. The nested archive is written first without a
// password and embedded as raw bytes.
class InterfaceArchiveTest : public ::testing::Test {
protected:
    test::TempDir dir;
    QString archive = dir.filePath(QStringLiteral("interface.rez"));
    QString temp = dir.filePath(QStringLiteral("tmp"));

    void SetUp() override {
        // The parent folder must exist, because unpack creates its own subfolder inside it.
        QDir().mkpath(temp);
        const QString list = dir.filePath(QStringLiteral("misc.rez"));
        ZipArchive::write(list, {{QStringLiteral("12.png"), "twelve"}, {QStringLiteral("63.png"), "grey"}},
                          QString());
        QFile f(list);
        f.open(QIODevice::ReadOnly);
        ZipArchive::write(archive,
                          {{QStringLiteral("skin.qss"), "QWidget { color: red; }"},
                           {QStringLiteral("nuvexlogo2007.bmp"), "BMlogo"},
                           {QStringLiteral("misc.rez"), f.readAll()}},
                          QStringLiteral("interface-password-21"));
    }
    // An empty source clears the stub, so RandomCode draws normally again in later tests.
    void TearDown() override { RandomCode::setDigitSource({}); }
};
} // namespace

// unpack returns everything in memory: the style sheet as text, the logo bytes, and the pictures
// keyed by the number in their file name (12.png gives key 12). Afterwards the parent folder is
// empty again.
TEST_F(InterfaceArchiveTest, UnpacksIntoMemoryAndRemovesTheTemporaryFolder) {
    const InterfacePack pack =
        InterfaceArchive::unpack(archive, QStringLiteral("interface-password-21"), temp);
    EXPECT_EQ(pack.styleSheet, QStringLiteral("QWidget { color: red; }"));
    EXPECT_EQ(pack.logo, QByteArray("BMlogo"));
    EXPECT_EQ(pack.pictures.value(12), QByteArray("twelve"));
    EXPECT_EQ(pack.pictures.value(63), QByteArray("grey"));
    EXPECT_TRUE(QDir(temp).isEmpty());
}

// Even when decryption fails, the temporary subfolder is removed before the error reaches the
// caller.
TEST_F(InterfaceArchiveTest, WrongPasswordFailsAndStillRemovesTheFolder) {
    EXPECT_THROW(InterfaceArchive::unpack(archive, QStringLiteral("wrong"), temp), ArchiveError);
    EXPECT_TRUE(QDir(temp).isEmpty());
}

TEST_F(InterfaceArchiveTest, DrawsAgainWhenTheFolderNameIsTaken) {
    // First draw: ten zeros (taken); second draw: ten ones.
    int calls = 0;
    // The counter spans every digit requested, so the first ten calls make one whole name and the
    // eleventh starts the next.
    RandomCode::setDigitSource([&] { return calls++ < 10 ? 0 : 1; });
    QDir(temp).mkdir(QStringLiteral("nuvex0000000000"));
    EXPECT_EQ(InterfaceArchive::drawFolderName(temp), QStringLiteral("nuvex1111111111"));

    // With the counter reset, unpack first draws the zeros name, which is still taken, then the
    // ones name. It unpacks there and removes that folder, so only the untouched, empty zeros
    // folder remains.
    calls = 0;
    InterfaceArchive::unpack(archive, QStringLiteral("interface-password-21"), temp);
    EXPECT_EQ(QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("nuvex0000000000")});
    EXPECT_TRUE(QDir(temp + QStringLiteral("/nuvex0000000000")).isEmpty());
}

// makeTempFolder creates the folder with mode 0700. Its name is the prefix plus ten digits from 0
// to 8, the same range RandomCode draws from.
TEST_F(InterfaceArchiveTest, TemporaryFolderIsPrivateAndNamedByDigits) {
    test::UsualUmask umask;
    const QString folder = InterfaceArchive::makeTempFolder(temp);
    EXPECT_EQ(test::modeOf(folder), 0700);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^nuvex[0-8]{10}$")).match(QFileInfo(folder).fileName()).hasMatch())
        << folder.toStdString();
}

// draw appends the requested number of digits to the prefix, so 2000 digits after "C" give 2001
// characters. With that many draws, the absence of any 9 is a meaningful check.
TEST(RandomCode, UsesDigitsZeroToEightOnly) {
    const QString code = RandomCode::draw(QStringLiteral("C"), 2000);
    EXPECT_EQ(code.size(), 2001);
    EXPECT_FALSE(code.contains(QLatin1Char('9')));
    EXPECT_TRUE(code.startsWith(QLatin1Char('C')));
}

/*
 * Tests helpers that read the online service's text answers, whose items each end with '#'.
 * UpdateAnswers picks a newer version, a news date and an archive name out of such answers, and
 * ServiceClient splits them into items. UpdateSignature signs and verifies update bytes with
 * generated key pairs, and InternetTime parses the service's date text. Error text such as
 * "NETWORK_ERROR" and empty answers give empty results in every helper tested.
 */
#include "online/InternetTime.h"
#include "online/ServiceClient.h"
#include "online/UpdateAnswers.h"
#include "online/UpdateSignature.h"

#include <gtest/gtest.h>

using namespace ledgora;

// 1.70 is offered while 1.69 is not, and the first item above the program's own version wins. Text
// after the last '#' is ignored, so "1.75" and the trailing "1.75" of "1.60#1.75" give nothing,
// while non-numbers and empty items are skipped, as in "abc#1.75#" and "#2#".
TEST(OnlineAnswers, NewerVersionIsTheFirstNumberAboveTheProgramsOwn) {
    const struct {
        const char *answer;
        const char *offered; // "" for none
    } cases[] = {
        {"1.65#1.69#", ""}, {"1.70#1.80#", "1.70"}, {"abc#1.75#", "1.75"}, {"1.75", ""}, {"1.60#1.75", ""},
        {"", ""},           {"NETWORK_ERROR", ""},  {"#2#", "2"},
    };
    for (const auto &c : cases) {
        const auto version = UpdateAnswers::newerVersion(QString::fromLatin1(c.answer));
        EXPECT_EQ(version.value_or(QString()), QString::fromLatin1(c.offered)) << c.answer;
    }
}

// The empty item between "##" survives as an empty string, and "c", which has no closing '#', is
// dropped.
TEST(OnlineAnswers, SplittingKeepsEmptyItemsAndDropsTextAfterTheLastHash) {
    EXPECT_EQ(ServiceClient::splitAnswer(QStringLiteral("a##b#c")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

// The final character is stripped before parsing, and an impossible date such as month 13, day 45
// is refused.
TEST(OnlineAnswers, NewsDateDropsTheLastCharacterAndMustReadAsADateTime) {
    EXPECT_EQ(UpdateAnswers::newsDate(QStringLiteral("2026-12-01 08:30:00x")).value_or(QString()),
              QStringLiteral("2026-12-01 08:30:00"));
    for (const char *bad : {"NETWORK_ERROR", "", "2026-13-45 08:30:00x", "news!"})
        EXPECT_FALSE(UpdateAnswers::newsDate(QString::fromLatin1(bad))) << bad;
}

// Only a bare file name that ends with '#' is accepted: a missing '#', an empty item, a slash or
// ".." all give nothing.
TEST(OnlineAnswers, ArchiveNameIsTheFirstItemAndNeverAPath) {
    EXPECT_EQ(UpdateAnswers::archiveName(QStringLiteral("u170.zip#old.zip#")).value_or(QString()),
              QStringLiteral("u170.zip"));
    for (const char *bad : {"u170.zip", "#", "../x.zip#", "a/b.zip#", "..#", "NETWORK_ERROR"})
        EXPECT_FALSE(UpdateAnswers::archiveName(QString::fromLatin1(bad))) << bad;
}

// Two fresh pairs show that a signature fits only the key that made it. Changed bytes, an empty
// signature, and an empty or non-base64 key all fail to verify, and signing with a public key
// yields empty bytes.
TEST(OnlineAnswers, SignatureVerifiesOnlyTheSignedBytesWithTheMatchingKey) {
    const UpdateSignature::KeyPair maker = UpdateSignature::generate();
    const UpdateSignature::KeyPair other = UpdateSignature::generate();
    const QByteArray archive("PK\x03\x04 update");
    const QByteArray signature = UpdateSignature::sign(archive, maker.secretKey);
    // verify takes the public key as base64 text, not as raw bytes.
    const QString key = QString::fromLatin1(maker.publicKey.toBase64());

    EXPECT_TRUE(UpdateSignature::verify(archive, signature, key));
    EXPECT_FALSE(UpdateSignature::verify(archive + "x", signature, key));
    EXPECT_FALSE(
        UpdateSignature::verify(archive, signature, QString::fromLatin1(other.publicKey.toBase64())));
    EXPECT_FALSE(UpdateSignature::verify(archive, QByteArray(), key));
    EXPECT_FALSE(UpdateSignature::verify(archive, signature, QString()));
    EXPECT_FALSE(UpdateSignature::verify(archive, signature, QStringLiteral("not base64!")));
    EXPECT_TRUE(UpdateSignature::sign(archive, maker.publicKey).isEmpty());
}

TEST(OnlineAnswers, InternetTimeReadsTheServicesDateForms) {
    // Single-digit months, days and hours are accepted, and the result is compared as a local
    // date-time with no zone given.
    EXPECT_EQ(InternetTime::parse(QStringLiteral("2026-1-5 8:05:09")),
              QDateTime(QDate(2026, 1, 5), QTime(8, 5, 9)));
    EXPECT_FALSE(InternetTime::parse(QStringLiteral("NETWORK_ERROR")).isValid());
}

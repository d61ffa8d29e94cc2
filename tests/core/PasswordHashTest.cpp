/*
 * Tests PasswordHash: new hashes are argon2id encoded, while legacy MD5 hex digests still verify
 * and are flagged for rehashing. Both kinds ignore trailing blanks on the stored value.
 */
#include "auth/PasswordHash.h"

#include <gtest/gtest.h>

using namespace ledgora;

TEST(PasswordHash, Argon2idVerifiesOnlyTheRightPassword) {
    const QString hash = PasswordHash::make(QStringLiteral("velqo"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("velqo"), hash));
    // Stored values may be padded with blanks, and the padding is ignored.
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("velqo"), hash + QStringLiteral("   ")));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("velq0"), hash));
    EXPECT_FALSE(PasswordHash::needsRehash(hash));
}

TEST(PasswordHash, LegacyDigestStillVerifiesTrimmedAndAsksForRehash) {
    // MD5("velqo") in lowercase hex, stored with trailing blanks as older books may hold it.
    const QString digest = PasswordHash::legacyDigest(QStringLiteral("velqo"));
    EXPECT_EQ(digest.size(), 32);
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("velqo"), digest + QStringLiteral("  ")));
    // Hex case does not matter for legacy digests.
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("velqo"), digest.toUpper()));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("other"), digest));
    EXPECT_TRUE(PasswordHash::needsRehash(digest));
    // An empty password never matches an empty stored value.
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral(""), QStringLiteral("")));
    // Pins the exact output for a known input, so the digest stays lowercase hex of the plain
    // bytes.
    EXPECT_EQ(PasswordHash::legacyDigest(QStringLiteral("abc")),
              QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}

#pragma once

#include <QString>

namespace ledgora {

// Stored passwords: Argon2id hashes (libsodium's string form). Digests of the older form
// (32 lowercase hex digits of MD5) still verify and are replaced at the next login.
class PasswordHash {
public:
    static QString make(const QString &password);
    // Compares in constant time; the stored value is trimmed first.
    static bool verify(const QString &password, const QString &stored);
    // True when the stored value is not an Argon2id hash of the current strength.
    static bool needsRehash(const QString &stored);
    static QString legacyDigest(const QString &password);
};

} // namespace ledgora

/*
 * Hashes and checks stored passwords with libsodium's Argon2id string form, and still accepts
 * 32-hex-digit MD5 digests. verify picks the form by the stored value's prefix. needsRehash flags
 * anything that is not Argon2id at the current limits, so a caller that has just verified a
 * password can store make()'s hash in its place. Every public call first makes sure libsodium is
 * initialised.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QStringEncoder>
#include <sodium.h>
#include <stdexcept>

namespace ledgora {

namespace {
void ensureSodium() {
    // Initialised once per process on first use; a failed start is remembered, so every later call
    // throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// Interactive limits keep a login well under a second on a small desk computer.
constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// Accepts exactly 32 hex digits in either case; a 31-character value, or one containing 'g', is
// not a digest.
bool isLegacyDigest(const QString &value) {
    if (value.size() != 32)
        return false;
    for (QChar c : value)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}
} // namespace

QString PasswordHash::make(const QString &password) {
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), OpsLimit,
                          MemLimit) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

QString PasswordHash::legacyDigest(const QString &password) {
    // The older digests were made over the text in the Chinese ANSI code page.
    QStringEncoder encoder("GB18030");
    // Falls back to UTF-8 when the GB18030 codec is unavailable; ASCII passwords give the same
    // bytes either way, but non-ASCII ones then digest differently.
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(password)) : password.toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

bool PasswordHash::verify(const QString &password, const QString &stored) {
    ensureSodium();
    const QString value = stored.trimmed();
    if (value.startsWith(QLatin1String("$argon2"))) {
        const QByteArray hash = value.toLatin1();
        const QByteArray bytes = password.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                        static_cast<unsigned long long>(bytes.size())) == 0;
    }
    if (!isLegacyDigest(value))
        return false;
    // Lowercased because the computed hex digest is lowercase and isLegacyDigest also lets
    // uppercase through; both sides are then exactly 32 bytes.
    const QByteArray expected = value.toLower().toLatin1();
    const QByteArray actual = legacyDigest(password).toLatin1();
    return sodium_memcmp(expected.constData(), actual.constData(), 32) == 0;
}

bool PasswordHash::needsRehash(const QString &stored) {
    ensureSodium();
    const QByteArray hash = stored.trimmed().toLatin1();
    if (!hash.startsWith("$argon2id$"))
        return true;
    return crypto_pwhash_str_needs_rehash(hash.constData(), OpsLimit, MemLimit) != 0;
}

} // namespace ledgora

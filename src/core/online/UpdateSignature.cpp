/*
 * Wraps libsodium's detached Ed25519 signatures behind QByteArray. Each operation first makes sure
 * the library is initialised, and refuses with an empty or false result when that failed or when a
 * key or signature has the wrong length.
 */
#include "UpdateSignature.h"

#include <sodium.h>

namespace ledgora {

namespace {

// The local static runs sodium_init() once, even with concurrent first calls. A negative result
// makes every later operation refuse.
bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char *bytes(const QByteArray &data) {
    return reinterpret_cast<const unsigned char *>(data.constData());
}

} // namespace

// Returns a pair of empty arrays when libsodium cannot be initialised.
UpdateSignature::KeyPair UpdateSignature::generate() {
    KeyPair pair;
    if (!sodiumReady())
        return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char *>(pair.secretKey.data()));
    return pair;
}

QByteArray UpdateSignature::sign(const QByteArray &data, const QByteArray &secretKey) {
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    // The buffer is sized to crypto_sign_BYTES (64), which is the whole detached signature.
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr, bytes(data),
                         static_cast<unsigned long long>(data.size()), bytes(secretKey));
    return signature;
}

bool UpdateSignature::verify(const QByteArray &data, const QByteArray &signature,
                             const QString &publicKeyBase64) {
    // Malformed base64 aborts decoding and gives an empty key, which the length check below
    // rejects. Surrounding whitespace is trimmed first.
    const QByteArray key =
        QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sodiumReady() || key.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES)
        return false;
    // libsodium answers 0 only when the signature matches the data under this key.
    return crypto_sign_verify_detached(bytes(signature), bytes(data),
                                       static_cast<unsigned long long>(data.size()), bytes(key)) == 0;
}

} // namespace ledgora

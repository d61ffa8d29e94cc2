#pragma once

#include <QByteArray>
#include <QString>

namespace ledgora {

// Ed25519 signatures of update archives: the maker signs with a secret key, the program verifies with
// the public key of `ledgora.conf`. The signature file beside an archive holds the 64 raw bytes.
class UpdateSignature {
public:
    struct KeyPair {
        QByteArray publicKey; // 32 bytes
        QByteArray secretKey; // 64 bytes
    };

    static KeyPair generate();
    // The detached signature of `data`; empty when the secret key is not 64 bytes.
    static QByteArray sign(const QByteArray &data, const QByteArray &secretKey);
    // True only for a well-formed key (base64 of 32 bytes) and a signature that matches `data`.
    static bool verify(const QByteArray &data, const QByteArray &signature, const QString &publicKeyBase64);
};

} // namespace ledgora

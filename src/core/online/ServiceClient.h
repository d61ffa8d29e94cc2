#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkAccessManager;

namespace ledgora {

// The maker's web service: form POSTs to "/kxq/serverd.php", plain-text answers.
// Any failure (no connection, time-out, HTTP error) answers "NETWORK_ERROR". Redirects are followed and
// cookies kept between the requests of one client; a client is used on the thread that made it.
class ServiceClient {
public:
    explicit ServiceClient(const QString &host, int timeoutMs = 30000);
    ~ServiceClient();

    static const QString NetworkError;

    QString post(const QString &command, const QMap<QString, QString> &fields = {}) const;
    // Items of an answer: each "#" ends one; text after the last "#" is not an item.
    static QStringList splitAnswer(const QString &answer);

private:
    QString m_host;
    int m_timeoutMs;
    mutable std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace ledgora

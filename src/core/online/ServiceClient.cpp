#include "ServiceClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace ledgora {

const QString ServiceClient::NetworkError = QStringLiteral("NETWORK_ERROR");

ServiceClient::ServiceClient(const QString &host, int timeoutMs) : m_host(host), m_timeoutMs(timeoutMs) {}

QString ServiceClient::post(const QString &command, const QMap<QString, QString> &fields) const {
    QUrl url(m_host);
    url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) +
                QStringLiteral("/kxq/serverd.php"));
    if (!url.isValid() || url.scheme().isEmpty())
        return NetworkError;
    QUrlQuery body;
    body.addQueryItem(QStringLiteral("kxq_msgcommand"), command);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        body.addQueryItem(it.key(), it.value());

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = manager.post(request, body.toString(QUrl::FullyEncoded).toUtf8());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QString answer = NetworkError;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        answer = QString::fromUtf8(reply->readAll());
    reply->abort();
    reply->deleteLater();
    return answer;
}

QStringList ServiceClient::splitAnswer(const QString &answer) {
    QStringList items;
    QString current;
    for (QChar c : answer) {
        if (c == QLatin1Char('#')) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    return items;
}

} // namespace ledgora

/*
 * Sends one form-encoded POST per call to the host's service script and blocks on a local event
 * loop until the reply finishes, the timeout passes, or the thread is asked to stop. The network
 * manager is made on first use and reused; every failure becomes the NETWORK_ERROR text.
 * splitAnswer cuts answers into "#"-ended items.
 */
#include "ServiceClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace ledgora {

const QString ServiceClient::NetworkError = QStringLiteral("NETWORK_ERROR");

ServiceClient::ServiceClient(const QString &host, int timeoutMs) : m_host(host), m_timeoutMs(timeoutMs) {}

ServiceClient::~ServiceClient() = default;

QString ServiceClient::post(const QString &command, const QMap<QString, QString> &fields) const {
    QUrl url(m_host);
    url.setPath(url.path().chopped(url.path().endsWith(QLatin1Char('/')) ? 1 : 0) +
                QStringLiteral("/kxq/serverd.php"));
    // A host without a scheme, such as a bare name, is refused without a request.
    if (!url.isValid() || url.scheme().isEmpty())
        return NetworkError;
    // Every value percent-encoded, so "&", "=" and "+" inside a value reach the service as typed.
    QByteArray body = "kxq_msgcommand=" + QUrl::toPercentEncoding(command);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        body += '&' + QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value());

    // Made lazily on the calling thread and kept in a mutable member, so a const post can create
    // it.
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = m_network->post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // This timer quits the loop even when the transfer timeout does not fire, for example while
    // connecting.
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    // A worker thread asked to stop (the program is ending) gives up at once.
    QTimer interruption;
    QObject::connect(&interruption, &QTimer::timeout, &loop, [&loop] {
        if (QThread::currentThread()->isInterruptionRequested())
            loop.quit();
    });
    interruption.start(100);
    loop.exec();
    QString answer = NetworkError;
    // An unfinished reply here means the wait ended by time-out or interruption, so the answer
    // stays NETWORK_ERROR.
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        answer = QString::fromUtf8(reply->readAll());
    // Aborting stops a still-running transfer; deleteLater frees the reply once control is back in
    // an event loop.
    reply->abort();
    reply->deleteLater();
    return answer;
}

// Example: "a#b#c" gives ["a", "b"], "##" gives two empty items, and "" gives none.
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

/*
 * Downloads, verifies and unpacks an update in steps chained by network signals. start() gets the
 * archive name from the web service and requests the archive. archiveArrived() keeps its bytes and
 * requests the signature stored beside it. signatureArrived() verifies the signature, writes the
 * archive into a temporary folder and unpacks it there. m_archiveName, m_archiveUrl and m_archive
 * carry data from one step to the next. Every refusal goes through fail(), so the caller always
 * hears the outcome as a single finished().
 */
#include "UpdateDownload.h"

#include "ServiceClient.h"
#include "UpdateAnswers.h"
#include "UpdateSignature.h"
#include "archive/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QUrl>

namespace ledgora {

const QString UpdateDownload::FailedText = QStringLiteral("无法下载更新程序");

namespace {

QString joined(QString host, const QString &path) {
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + path;
}

// Needs both no network error and an HTTP status below 300. A reply with no status attribute reads
// as 0 and passes.
bool succeeded(QNetworkReply *reply) {
    return reply->error() == QNetworkReply::NoError &&
           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 300;
}

} // namespace

UpdateDownload::UpdateDownload(Settings settings, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_network(std::make_unique<QNetworkAccessManager>()) {
}

UpdateDownload::~UpdateDownload() = default;

void UpdateDownload::start(const QString &version) {
    // Without a public key no signature can verify, so the request fails before any network
    // traffic.
    if (m_settings.publicKey.trimmed().isEmpty()) {
        fail();
        return;
    }
    const ServiceClient client(m_settings.serviceHost, m_settings.timeoutMs);
    const auto name = UpdateAnswers::archiveName(
        client.post(QStringLiteral("kxq_mc_getupdatefile_tallvane"), {{QStringLiteral("verhao"), version}}));
    // An answer from which no archive name can be taken ends the download here.
    if (!name) {
        fail();
        return;
    }
    m_archiveName = *name;
    // The name is percent-encoded as one path segment. For example, "up 2.zip" becomes
    // "up%202.zip", and a "/" inside the name becomes "%2F", so it cannot reach another path.
    m_archiveUrl = joined(m_settings.downloadHost, QStringLiteral("/kxq/proupdate/")) +
                   QString::fromLatin1(QUrl::toPercentEncoding(m_archiveName));
    QNetworkReply *reply = get(QUrl(m_archiveUrl));
    connect(reply, &QNetworkReply::downloadProgress, this, &UpdateDownload::progress);
    connect(reply, &QNetworkReply::finished, this, &UpdateDownload::archiveArrived);
}

QNetworkReply *UpdateDownload::get(const QUrl &url) {
    QNetworkRequest request(url);
    // The request always goes to the network, never to a cache. Redirects may not step down from
    // https to http, and the transfer is abandoned after timeoutMs without data.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_settings.timeoutMs);
    return m_network->get(request);
}

void UpdateDownload::archiveArrived() {
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // The reply is the sender of the signal still being handled, so deletion waits for the event
    // loop. Its data stays readable in the meantime.
    reply->deleteLater();
    if (!succeeded(reply)) {
        fail();
        return;
    }
    m_archive = reply->readAll();
    // The signature lives at the archive's URL plus ".sig".
    QNetworkReply *signature = get(QUrl(m_archiveUrl + QStringLiteral(".sig")));
    connect(signature, &QNetworkReply::finished, this, &UpdateDownload::signatureArrived);
}

void UpdateDownload::signatureArrived() {
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    reply->deleteLater();
    // The signature is checked against exactly the bytes kept from the archive reply, with the
    // configured base64 key.
    if (!succeeded(reply) || !UpdateSignature::verify(m_archive, reply->readAll(), m_settings.publicKey)) {
        fail();
        return;
    }
    // QTemporaryDir replaces the XXXXXX with random characters. The folder is deleted when
    // m_folder is reset or destroyed while auto-remove is still on.
    m_folder = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("ledgora-update-XXXXXX")));
    // An unusable temporary folder leaves the file name empty, and the next check turns that into
    // failure.
    const QString file = m_folder->isValid() ? m_folder->filePath(m_archiveName) : QString();
    QFile out(file);
    // A short write counts as failure, as do an empty name and a failed open.
    if (file.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(m_archive) != m_archive.size()) {
        fail();
        return;
    }
    out.close();
    try {
        // Any ArchiveError while unpacking leads to fail(). That removes the folder together with
        // the archive and whatever was already extracted.
        ZipArchive::extractAll(file, QString(), m_folder->path());
    } catch (const ArchiveError &) {
        fail();
        return;
    }
    // Only after a complete unpack does the folder outlive m_folder. From here on the receiver of
    // finished() is left with it.
    m_folder->setAutoRemove(false);
    emit finished(true, m_folder->path());
}

// Resetting m_folder deletes the temporary folder, because auto-remove is still on at every call
// site. Clearing m_archive drops the downloaded bytes.
void UpdateDownload::fail() {
    m_folder.reset();
    m_archive.clear();
    emit finished(false, QString());
}

} // namespace ledgora

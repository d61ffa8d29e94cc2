#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;
class QUrl;

namespace ledgora {

// Fetches the update archive named by the web service and its signature, verifies the signature with
// the configured public key and unpacks the archive into a fresh private temporary folder. Anything
// short of a verified, safely unpacked archive ends in failure with nothing left behind.
class UpdateDownload : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString serviceHost;
        QString downloadHost;
        QString publicKey; // base64; empty means no archive is ever accepted
        int timeoutMs = 30000;
    };

    static const QString FailedText; // "无法下载更新程序"

    explicit UpdateDownload(Settings settings, QObject *parent = nullptr);
    ~UpdateDownload() override;

    // Asks for the archive of `version` and starts downloading it; the answer comes as finished().
    void start(const QString &version);

signals:
    void progress(qint64 received, qint64 total);
    // On success `folder` holds the unpacked archive and stays; on failure it is empty.
    void finished(bool ok, const QString &folder);

private:
    QNetworkReply *get(const QUrl &url);
    void archiveArrived();
    void signatureArrived();
    void fail();

    Settings m_settings;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_archiveName;
    QString m_archiveUrl;
    QByteArray m_archive;
};

} // namespace ledgora

#pragma once

#include <QDialog>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

namespace ledgora {

class Config;

// "最新消息": the maker's news page in a plain text browser (no scripts run). Stays on top, freed on close.
class Tfmgg : public QDialog {
    Q_OBJECT
public:
    static const QString FailedText; // shown in the view when the page cannot be fetched

    // `pageUrl` is fetched as soon as the window is constructed.
    explicit Tfmgg(const QString &pageUrl, QWidget *parent = nullptr);
    ~Tfmgg() override;

    // The news page of the configured web service host.
    static QString newsPage(const Config &config);

private:
    void pageArrived();

    QTextBrowser *m_view;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
};

} // namespace ledgora

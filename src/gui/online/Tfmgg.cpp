/*
 * The news window: a dialog that fetches one page over HTTP at construction and shows it in a
 * QTextBrowser. pageArrived runs when the reply finishes and shows the HTML, or FailedText on any
 * network error. The destructor cuts off a reply still in flight.
 */
#include "Tfmgg.h"

#include "common/Look.h"
#include "platform/Config.h"

#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ledgora {

const QString Tfmgg::FailedText = QStringLiteral("暂时无法获取最新消息，请稍后再试。");

Tfmgg::Tfmgg(const QString &pageUrl, QWidget *parent)
    : QDialog(parent, look::SizableDialog | Qt::WindowStaysOnTopHint),
      m_network(new QNetworkAccessManager(this)) {
    look::setUpWindow(this, QStringLiteral("Tfmgg"), QStringLiteral("最新消息"), {.deleteOnClose = true});

    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("wb_gg"));
    m_view->setFixedSize(540, 433);
    m_view->setOpenExternalLinks(true);

    QPushButton *close =
        look::button(QStringLiteral("关闭"), QStringLiteral("sButton1"), this, look::ButtonWidth);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(m_view);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    close->setFocus();

    QNetworkRequest request{QUrl(pageUrl)};
    // Redirects are followed, except to a less secure scheme such as from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Requests that receive no data for 30 s are ended, and that ends in the failure text.
    request.setTransferTimeout(30000);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &Tfmgg::pageArrived);
}

Tfmgg::~Tfmgg() {
    if (m_reply) {
        // Disconnecting first keeps abort's finished signal from reaching pageArrived while the
        // dialog is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QString Tfmgg::newsPage(const Config &config) {
    return config.servicePage(QStringLiteral("/kxq/news/index.html"));
}

void Tfmgg::pageArrived() {
    QNetworkReply *reply = m_reply;
    // deleteLater, because the reply is still emitting finished; m_reply turns null once it is
    // deleted.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        m_view->setPlainText(FailedText);
        return;
    }
    // The body is read as UTF-8 and set as rich text; QTextBrowser does not run scripts.
    m_view->setHtml(QString::fromUtf8(reply->readAll()));
}

} // namespace ledgora

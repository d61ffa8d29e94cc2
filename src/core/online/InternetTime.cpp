/*
 * Turns the web service's date-time answer into a QDateTime and, only when it parses, sets the
 * program's clock with it.
 */
#include "InternetTime.h"

#include "ServiceClient.h"
#include "platform/AppClock.h"

namespace ledgora {

QDateTime InternetTime::parse(const QString &answer) {
    const QString text = answer.trimmed();
    if (text.isEmpty() || text == ServiceClient::NetworkError)
        return {};
    // Formats are tried from fullest to shortest; single letters accept one- or two-digit fields,
    // so "2026-1-5 9:3:7" parses.
    for (const char *format : {"yyyy-M-d H:m:s", "yyyy-M-d H:m", "yyyy-M-d"}) {
        const QDateTime moment = QDateTime::fromString(text, QString::fromLatin1(format));
        if (moment.isValid())
            return moment;
    }
    return {};
}

bool InternetTime::fetchAtStartup(const QString &host) {
    return fetchAndApply(ServiceClient(host, StartupWaitMs));
}

bool InternetTime::fetchAndApply(const ServiceClient &client) {
    const QDateTime moment = parse(client.post(QStringLiteral("kxq_mc_getdatetime")));
    if (!moment.isValid())
        return false;
    // The clock is only moved by a valid answer; a failure leaves it as it was.
    AppClock::setNow(moment);
    return true;
}

} // namespace ledgora

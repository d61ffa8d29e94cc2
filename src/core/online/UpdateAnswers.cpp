/*
 * Reads the service's update and news answers, each first refusing the NETWORK_ERROR text. It uses
 * ServiceClient's item split for the version and archive answers, and InternetTime's parser to
 * check the news date.
 */
#include "UpdateAnswers.h"

#include "InternetTime.h"
#include "ServiceClient.h"

namespace ledgora {

std::optional<QString> UpdateAnswers::newerVersion(const QString &answer) {
    if (answer == ServiceClient::NetworkError)
        return std::nullopt;
    for (const QString &item : ServiceClient::splitAnswer(answer)) {
        bool number = false;
        // The trimmed item is compared as a number, but the untrimmed item text is returned.
        const double version = item.trimmed().toDouble(&number);
        if (number && version > ProgramVersion)
            return item;
    }
    return std::nullopt;
}

std::optional<QString> UpdateAnswers::newsDate(const QString &answer) {
    if (answer == ServiceClient::NetworkError || answer.isEmpty())
        return std::nullopt;
    // The empty check above matters here, since there is no last character to chop from an empty
    // answer.
    const QString date = answer.chopped(1);
    if (!InternetTime::parse(date).isValid())
        return std::nullopt;
    return date;
}

std::optional<QString> UpdateAnswers::archiveName(const QString &answer) {
    if (answer == ServiceClient::NetworkError)
        return std::nullopt;
    const QStringList items = ServiceClient::splitAnswer(answer);
    if (items.isEmpty())
        return std::nullopt;
    const QString name = items.first().trimmed();
    // Names holding a path separator, or "." and "..", are refused, so the archive stays inside
    // the download folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String("..") || name == QLatin1String("."))
        return std::nullopt;
    return name;
}

} // namespace ledgora

/*
 * Writes the tool's output: JSON documents and error objects go to stdout as indented UTF-8, plain
 * text lines go to a chosen stream, and money and dates become text fields. Every write is flushed
 * at once, so output reaches the stream before the process goes on or exits.
 */
#include "JsonOut.h"

#include "money/Money.h"

#include <QJsonDocument>
#include <cstdio>

namespace ledgora::cli {

void JsonOut::print(const QJsonObject &document) {
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void JsonOut::printError(const QString &message) {
    print(QJsonObject{{QStringLiteral("error"), message}});
}

void JsonOut::printLine(FILE *stream, const QString &text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QString JsonOut::money(const Money &amount) {
    return amount.toShortest();
}

QString JsonOut::date(const QDate &date) {
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

} // namespace ledgora::cli

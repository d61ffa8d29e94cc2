#pragma once

#include <QDate>
#include <QJsonObject>
#include <QString>
#include <cstdio>

namespace ledgora {
class Money;
}

namespace ledgora::cli {

// What the tool writes: one UTF-8 JSON document per command on stdout, amounts as decimal text.
class JsonOut {
public:
    static void print(const QJsonObject &document);
    static void printError(const QString &message);
    // Usage and denial texts go to stderr as plain lines.
    static void printLine(FILE *stream, const QString &text);

    static QString money(const Money &amount); // "1250.5", "-3", "0"
    static QString date(const QDate &date);    // "2026-01-05"; "" for an invalid date
};

} // namespace ledgora::cli

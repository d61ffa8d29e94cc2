#pragma once

#include <QString>
#include <optional>

namespace ledgora {

// Reads the web service's answers to the update and news questions.
class UpdateAnswers {
public:
    // The version number this program compares against.
    static constexpr double ProgramVersion = 1.69;

    // The first item of "1.70#1.80#" greater than ProgramVersion, as its text; items that are not
    // numbers are skipped, and text after the last "#" is no item.
    static std::optional<QString> newerVersion(const QString &answer);
    // The news date of "2026-12-01 08:30:00x": the answer without its last character, when that reads
    // as a date and time. Nothing for "NETWORK_ERROR" or garbage.
    static std::optional<QString> newsDate(const QString &answer);
    // The first item of the update-file answer: the archive's name. Nothing without an item or when
    // the name would leave the download folder.
    static std::optional<QString> archiveName(const QString &answer);
};

} // namespace ledgora

#pragma once

#include "SystemSettings.h"
#include "db/Outcome.h"

#include <QString>
#include <functional>
#include <optional>

namespace ledgora {

class Database;

// Reads and writes the company details, the logo, the backup options and the reminder limits.
// Throws DbError when the engine fails.
class SystemSettingsService {
public:
    using Outcome = ledgora::Outcome;

    // `dataDir` is the books' folder, where the logo lives as "logo" + extension.
    SystemSettingsService(Database &db, QString dataDir);

    SystemSettings load() const;
    // Checks the two limits, then writes the three company values, `backuppath`, `compresslevel`,
    // `ysksx` and `yfksx` in one transaction, whether they changed or not. Nothing is written when
    // a limit is not an amount.
    Outcome save(const SystemSettings &settings);

    void setLogoTransparent(bool on);
    void setInternetTime(bool on);

    // data/logo + extension when that file exists, else "".
    QString logoFile(const QString &extension) const;
    // Copies the picture beside the logo, lets `loads` try it, and only when it loads puts it in
    // place as data/logo + its extension and writes `logo_ext`. A picture that does not load
    // leaves the old logo and `logo_ext` as they were.
    Outcome replaceLogo(const QString &picture, const std::function<bool(const QString &path)> &loads);

    // The backup folder as stored: with a final separator.
    static QString withFinalSeparator(const QString &folder);
    // "1250.5" -> "1250.50"; empty reads as "0.00"; nothing for text that is not an amount >= 0.
    static std::optional<QString> normaliseAmount(const QString &text);

private:
    Database &m_db;
    QString m_dataDir;
};

} // namespace ledgora

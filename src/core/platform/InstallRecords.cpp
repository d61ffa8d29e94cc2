/*
 * Records the program folder in three places: a value in the user's native settings store, an INI
 * file in the temporary folder, and an INI file in a subfolder of the generic config location.
 * Each INI file holds one section with a path key.
 */
#include "InstallRecords.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace ledgora {

namespace {
// QSaveFile writes to a temporary file and replaces the target only on commit. A failed open is
// silently skipped.
void writeIni(const QString &path, const QString &section, const QString &folder) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // For example, section "proc 1" and folder "/opt/l/" give "[proc 1]\npath=/opt/l/\n".
    file.write(QStringLiteral("[%1]\npath=%2\n").arg(section, folder).toUtf8());
    file.commit();
}
} // namespace

// Defaults to the system temporary folder and the generic writable config location.
InstallRecords::Places InstallRecords::defaultPlaces() {
    return {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)};
}

void InstallRecords::write(const QString &programFolder, const Places &places) {
    // Native separators plus exactly one trailing separator. For example, "/opt/ledgora" becomes
    // "/opt/ledgora/".
    QString folder = QDir::toNativeSeparators(programFolder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();

    // The registry record becomes a value of the user's native settings store.
    QSettings registry(QStringLiteral("Zuvavizizeviv."), QStringLiteral("Ledgora"));
    registry.setValue(QStringLiteral("tallvane program path"), folder);

    writeIni(QDir(places.tempDir).filePath(QStringLiteral("_moravik_fendel_propath.ini")),
             QStringLiteral("application path"), folder);

    const QString hidden = QDir(places.configDir).filePath(QStringLiteral("vazirodov_tmp"));
    // mkpath also creates missing parents. Its result is not checked, and a failure only makes the
    // write below fail.
    QDir().mkpath(hidden);
    const QString third = QDir(hidden).filePath(QStringLiteral("tallvane_free.ini"));
    QFile::remove(third);
    writeIni(third, QStringLiteral("proc 1"), folder);
}

} // namespace ledgora

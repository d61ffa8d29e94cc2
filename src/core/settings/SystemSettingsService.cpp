/*
 * Maps SystemSettings to and from SettingsStore keys, CompanyDetails and logo files in the data
 * folder. load repairs values it cannot use, while save checks both limits before writing
 * anything. The logo and the two flags are written separately from save: replaceLogo writes
 * logo_ext, and the two setters write their flags at once.
 */
#include "SystemSettingsService.h"

#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "money/Money.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ledgora {

namespace {

constexpr int defaultCompressLevel = 2;

QString amountMessage(const QString &label) {
    return QStringLiteral("%1必须是不小于 0 的金额，例如 1250.50。").arg(label);
}

} // namespace

SystemSettingsService::SystemSettingsService(Database &db, QString dataDir)
    : m_db(db), m_dataDir(std::move(dataDir)) {}

SystemSettings SystemSettingsService::load() const {
    const SettingsStore store(m_db);
    SystemSettings s;
    s.company = CompanyDetails::read(m_db);
    s.logoExtension = store.value(QStringLiteral("logo_ext")).trimmed();
    s.logoTransparent = store.flag(QStringLiteral("logo_trans"));
    s.backupPath = store.value(QStringLiteral("backuppath"));
    bool ok = false;
    const int level = store.value(QStringLiteral("compresslevel")).trimmed().toInt(&ok);
    // An unreadable or out-of-range level falls back to 2; for example, a stored "5" loads as 2.
    s.compressLevel = ok && level >= 0 && level <= 3 ? level : defaultCompressLevel;
    s.internetTime = store.flag(QStringLiteral("internetdatetime"));
    const QString receivable = store.value(QStringLiteral("ysksx"));
    const QString payable = store.value(QStringLiteral("yfksx"));
    // A stored limit that is not an amount is shown as it stands, so the user can see it and
    // correct it. save refuses it until then.
    s.receivableLimit = normaliseAmount(receivable).value_or(receivable);
    s.payableLimit = normaliseAmount(payable).value_or(payable);
    return s;
}

SystemSettingsService::Outcome SystemSettingsService::save(const SystemSettings &s) {
    const std::optional<QString> receivable = normaliseAmount(s.receivableLimit);
    if (!receivable)
        return Outcome::refusal(amountMessage(QStringLiteral("应收款上限")));
    const std::optional<QString> payable = normaliseAmount(s.payableLimit);
    if (!payable)
        return Outcome::refusal(amountMessage(QStringLiteral("应付款上限")));

    SettingsStore store(m_db);
    // The transaction opens only after both limits pass, so a refusal leaves the books untouched.
    Transaction tx(m_db);
    CompanyDetails::write(m_db, s.company);
    store.setValue(QStringLiteral("backuppath"), s.backupPath);
    // The level is clamped to 0..3 before it is stored; for example, 7 is stored as "3".
    store.setValue(QStringLiteral("compresslevel"), QString::number(qBound(0, s.compressLevel, 3)));
    store.setValue(QStringLiteral("ysksx"), *receivable);
    store.setValue(QStringLiteral("yfksx"), *payable);
    tx.commit();
    return {};
}

void SystemSettingsService::setLogoTransparent(bool on) {
    SettingsStore(m_db).setFlag(QStringLiteral("logo_trans"), on);
}

void SystemSettingsService::setInternetTime(bool on) {
    SettingsStore(m_db).setFlag(QStringLiteral("internetdatetime"), on);
}

// `extension` carries its dot; ".png" looks for data/logo.png, and a blank extension skips the
// file check.
QString SystemSettingsService::logoFile(const QString &extension) const {
    if (extension.trimmed().isEmpty())
        return QString();
    const QString path = QDir(m_dataDir).filePath(QStringLiteral("logo") + extension.trimmed());
    return QFileInfo(path).isFile() ? path : QString();
}

SystemSettingsService::Outcome
SystemSettingsService::replaceLogo(const QString &picture,
                                   const std::function<bool(const QString &path)> &loads) {
    const QFileInfo source(picture);
    const QString cannotLoad =
        QStringLiteral("无法载入图片文件“%1”，公司徽标没有更换。").arg(QDir::toNativeSeparators(picture));
    if (!source.isFile() || source.suffix().isEmpty())
        return Outcome::refusal(cannotLoad);
    // QFileInfo::suffix is the part after the last dot, with its case kept: "a.tar.gz" gives
    // ".gz".
    const QString extension = QLatin1Char('.') + source.suffix();
    const QDir data(m_dataDir);
    const QString target = data.filePath(QStringLiteral("logo") + extension);
    // Tried under another name first, so that a picture that does not load never replaces a good logo.
    const QString staged = data.filePath(QStringLiteral("logo-new") + extension);
    // A staged copy left from an earlier attempt is removed first, because QFile::copy will not
    // overwrite an existing file.
    QFile::remove(staged);
    if (!QFile::copy(picture, staged))
        return Outcome::refusal(
            QStringLiteral("无法把图片文件复制到 %1。").arg(QDir::toNativeSeparators(m_dataDir)));
    PrivateFiles::makePrivate(staged);
    if (!loads(staged)) {
        QFile::remove(staged);
        return Outcome::refusal(cannotLoad);
    }
    // QFile::rename does not replace an existing file, so the current logo with this extension is
    // removed first.
    QFile::remove(target);
    if (!QFile::rename(staged, target)) {
        QFile::remove(staged);
        return Outcome::refusal(QStringLiteral("无法写入文件 %1。").arg(QDir::toNativeSeparators(target)));
    }
    SettingsStore store(m_db);
    // The old extension is read before it is overwritten, so that a logo stored under a different
    // extension can be deleted. For example, ".jpg" replaced by ".png" removes logo.jpg, while
    // ".PNG" and ".png" match and nothing is removed.
    const QString previous = store.value(QStringLiteral("logo_ext")).trimmed();
    store.setValue(QStringLiteral("logo_ext"), extension);
    if (!previous.isEmpty() && previous.compare(extension, Qt::CaseInsensitive) != 0)
        QFile::remove(data.filePath(QStringLiteral("logo") + previous));
    return {};
}

QString SystemSettingsService::withFinalSeparator(const QString &folder) {
    // "D:/backup" becomes "D:/backup/"; an empty folder stays empty and is not turned into "/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QLatin1Char('/');
}

std::optional<QString> SystemSettingsService::normaliseAmount(const QString &text) {
    // Amounts that parse but are negative are refused like unreadable text; the rest are written
    // back in Money's fixed form.
    const std::optional<Money> amount = Money::parse(text);
    if (!amount || amount->isNegative())
        return std::nullopt;
    return amount->toFixed();
}

} // namespace ledgora

/*
 * Holds the reminder listing and the two commands that make an update signing key and sign an
 * archive with it. Files are read whole by readFile. Keys and signatures go through
 * writePrivateFile, which gives them owner-only permissions and replaces the target only when
 * every step succeeds.
 */
#include "CliContext.h"
#include "CliFailure.h"
#include "CommandLine.h"
#include "Commands.h"
#include "JsonOut.h"
#include "online/UpdateSignature.h"
#include "reminders/ReminderScan.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonValue>
#include <QSaveFile>

namespace ledgora::cli::commands {

namespace {

QByteArray readFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CliFailure::usage(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

// QSaveFile writes to a temporary file and moves it into place only on commit. If opening, setting
// permissions, a full write or the commit fails, nothing is replaced and the command is refused.
void writePrivateFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw CliFailure::refused(QStringLiteral("cannot write %1").arg(path));
}

// An absent amount becomes JSON null rather than a zero text.
QJsonValue amount(const std::optional<Money> &value) {
    return value ? QJsonValue(JsonOut::money(*value)) : QJsonValue();
}

} // namespace

QJsonObject reminders(CliContext &context, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("partner")}, 0, 0);
    // Without --partner the scan covers every partner. With it, the value must pass as an id and
    // is handed on as its decimal text.
    QString selector = ReminderScan::AllPartners;
    if (line.has(QStringLiteral("partner")))
        selector = QString::number(line.id(QStringLiteral("partner"), 0));
    Database &db = context.db();
    QJsonArray partners;
    for (const ReminderRow &row : ReminderScan::scan(db, ReminderScan::storedLimits(db), selector))
        partners.append(QJsonObject{{QStringLiteral("id"), row.partnerId},
                                    {QStringLiteral("number"), row.number},
                                    {QStringLiteral("name"), row.name},
                                    {QStringLiteral("phone"), row.phone},
                                    {QStringLiteral("contact"), row.contact},
                                    {QStringLiteral("receivable"), amount(row.receivable)},
                                    {QStringLiteral("payable"), amount(row.payable)}});
    return {{QStringLiteral("partners"), partners}};
}

QJsonObject updateKey(CliContext &, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {}, 1, 1);
    const QString path = line.positional(0);
    // The existence test comes before generation, so an existing key file is never replaced by a
    // new secret.
    if (QFile::exists(path))
        throw CliFailure::refused(QStringLiteral("%1 exists; a key is never overwritten").arg(path));
    const UpdateSignature::KeyPair pair = UpdateSignature::generate();
    if (pair.secretKey.isEmpty())
        throw CliFailure::refused(QStringLiteral("no key could be made"));
    writePrivateFile(path, pair.secretKey);
    return {{QStringLiteral("public_key"), QString::fromLatin1(pair.publicKey.toBase64())}};
}

QJsonObject signUpdate(CliContext &, const QStringList &words) {
    const CommandLine line = CommandLine::parse(words, {QStringLiteral("key")}, 1, 1);
    const QString archive = line.positional(0);
    const QByteArray signature =
        UpdateSignature::sign(readFile(archive), readFile(line.required(QStringLiteral("key"))));
    if (signature.isEmpty())
        throw CliFailure::usage(QStringLiteral("--key: not a secret key made by update-key"));
    // The signature is written beside the archive: "app.zip" gives "app.zip.sig".
    const QString out = archive + QStringLiteral(".sig");
    writePrivateFile(out, signature);
    return {{QStringLiteral("signature"), out}};
}

} // namespace ledgora::cli::commands

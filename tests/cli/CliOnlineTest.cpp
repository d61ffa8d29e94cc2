/*
 * Covers the reminder list and the update key and signature commands. The reminders test shows
 * that a partner appears only once the yfksx setting is set to the amount it owes, then narrows
 * the list to one partner by id. The update test makes a key, checks its sizes and permissions,
 * and signs a small archive with it.
 */
#include "CliFixture.h"

#include <QFile>
#include <QFileInfo>

namespace ledgora::test {
namespace {

class CliOnline : public CliBooks {
protected:
    // Posts a confirmed cash receipt from the given partner; a failed run ends only this helper,
    // not the test.
    void receipt(const QString &partner, const QString &amount) {
        const CliRun run = post({{QStringLiteral("kind"), QStringLiteral("收款单")},
                                 {QStringLiteral("partner"), partner},
                                 {QStringLiteral("handler"), Admin},
                                 {QStringLiteral("lines"), QJsonArray{line(QStringLiteral("现金"), amount)}},
                                 {QStringLiteral("confirm"), true}});
        ASSERT_EQ(run.exitCode, 0) << run;
    }
};

} // namespace

TEST_F(CliOnline, RemindersListWhatTheReminderWindowLists) {
    open(QStringLiteral("100"), QStringLiteral("0"));
    const QString owed = addPartner(QStringLiteral("甲公司"), QStringLiteral("C00000001"));
    addPartner(QStringLiteral("乙公司"), QStringLiteral("C00000002"));
    receipt(owed, QStringLiteral("500"));
    // With the settings init left in place, the 500 receipt gives no reminder.
    EXPECT_EQ(ok({QStringLiteral("reminders")}).value(QStringLiteral("partners")).toArray().size(), 0);

    ok({QStringLiteral("setting"), QStringLiteral("set"), QStringLiteral("yfksx"), QStringLiteral("500")});
    const QJsonArray partners = ok({QStringLiteral("reminders")}).value(QStringLiteral("partners")).toArray();
    ASSERT_EQ(partners.size(), 1);
    const QJsonObject row = partners.at(0).toObject();
    EXPECT_EQ(row.value(QStringLiteral("number")).toString(), owed);
    EXPECT_EQ(row.value(QStringLiteral("name")).toString(), QStringLiteral("甲公司"));
    EXPECT_EQ(row.value(QStringLiteral("contact")).toString(), QStringLiteral("王五"));
    // The receipt shows as a payable of -500, and receivable comes back null rather than 0.
    EXPECT_EQ(row.value(QStringLiteral("payable")).toString(), QStringLiteral("-500"));
    EXPECT_TRUE(row.value(QStringLiteral("receivable")).isNull());

    // --partner takes the row's id, not its partner number.
    const QString id = QString::number(row.value(QStringLiteral("id")).toInteger());
    EXPECT_EQ(ok({QStringLiteral("reminders"), QStringLiteral("--partner"), id})
                  .value(QStringLiteral("partners"))
                  .toArray()
                  .size(),
              1);
}

TEST_F(CliOnline, UpdateKeyAndSignatureMakeWhatTheProgramVerifies) {
    const QString key = home.filePath(QStringLiteral("update.key"));
    const QString archive = home.filePath(QStringLiteral("u170.zip"));
    QFile out(archive);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("archive bytes");
    out.close();

    const QString publicKey =
        ok({QStringLiteral("update-key"), key}).value(QStringLiteral("public_key")).toString();
    // The public key decodes from base64 to 32 bytes, while the key file holds 64 bytes and must
    // not be readable by group or others.
    EXPECT_EQ(QByteArray::fromBase64(publicKey.toLatin1()).size(), 32);
    EXPECT_EQ(QFileInfo(key).size(), 64);
    EXPECT_EQ(QFile::permissions(key) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // A second run on the same path ends with exit code 1.
    EXPECT_EQ(cli({QStringLiteral("update-key"), key}).exitCode, 1) << "an existing key is never overwritten";

    ok({QStringLiteral("sign-update"), archive, QStringLiteral("--key"), key});
    // Signing writes a 64-byte .sig file beside the archive.
    EXPECT_EQ(QFileInfo(archive + QStringLiteral(".sig")).size(), 64);
    // Giving the archive itself as the key ends with exit code 2.
    EXPECT_EQ(cli({QStringLiteral("sign-update"), archive, QStringLiteral("--key"), archive}).exitCode, 2);
}

} // namespace ledgora::test

#pragma once

#include "db/Database.h"
#include "platform/Config.h"
#include "support/TestHome.h"
#include "support/TestServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <optional>

namespace ledgora::test {

// What one run of ledgora-cli left behind.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
    QString error() const { return json().value(QStringLiteral("error")).toString(); }
    QString errText() const { return QString::fromUtf8(err); }
};

inline std::ostream &operator<<(std::ostream &os, const CliRun &run) {
    return os << "exit " << run.exitCode << "\nstdout: " << run.out.constData()
              << "\nstderr: " << run.err.constData();
}

// Fresh books laid out by `ledgora-cli init` in a scratch program folder, the working date fixed.
class CliBooks : public ::testing::Test {
protected:
    static inline const QString Today = QStringLiteral("2026-01-05");
    static inline const QString Admin = QStringLiteral("admin-超级管理员");

    TempDir home;
    // The books' database when the run keeps them on the test server.
    std::optional<ServerDatabase> server;

    void SetUp() override {
        if (booksOnServer()) {
            LEDGORA_NEED_TEST_SERVER();
            server.emplace();
            TestHome::nameServer(home.path(), server->url());
        }
        const CliRun made = bare({QStringLiteral("--home"), home.path(), QStringLiteral("init")});
        ASSERT_EQ(made.exitCode, 0) << made;
    }

    // The tool as a user would call it, without any global option added.
    static CliRun bare(const QStringList &arguments, const QByteArray &input = QByteArray()) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name :
             {"LEDGORA_HOME", "LEDGORA_TODAY", "LEDGORA_ADMIN_PASSWORD", "LEDGORA_STAFF_PASSWORD"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(LEDGORA_CLI_PATH), arguments);
        if (!process.waitForStarted())
            return {};
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // On these books, on the fixed working date, as `user` when given.
    CliRun cli(const QStringList &arguments, const QByteArray &input = QByteArray(),
               const QStringList &user = QStringList()) {
        return bare(QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--today"), Today} +
                        user + arguments,
                    input);
    }

    CliRun post(const QJsonObject &voucher, const QString &command = QStringLiteral("post")) {
        return cli({command, QStringLiteral("-")}, QJsonDocument(voucher).toJson());
    }

    // Runs a command that must succeed and gives its document.
    QJsonObject ok(const QStringList &arguments) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 0) << run;
        return run.json();
    }

    QString addPartner(const QString &name, const QString &number) {
        return ok({QStringLiteral("partner"), QStringLiteral("add"), QStringLiteral("--name"), name,
                   QStringLiteral("--contact"), QStringLiteral("王五"), QStringLiteral("--number"), number})
            .value(QStringLiteral("number"))
            .toString();
    }

    void open(const QString &cash, const QString &bank) {
        ok({QStringLiteral("opening"), QStringLiteral("--cash"), cash, QStringLiteral("--bank"), bank});
    }

    QString balance(const QString &account) {
        return ok({QStringLiteral("ledger"), account, QStringLiteral("--from"), Today, QStringLiteral("--to"),
                   Today})
            .value(QStringLiteral("balance"))
            .toString();
    }

    // Garbles the first page of `table` and of each of its indexes in the main books, as a failing disk
    // would: the engine fails on the first read of that table while the rest of the books still read.
    void garbleTable(const QString &table) {
        const QString path = home.filePath(QStringLiteral("data/data.dat"));
        QList<qint64> pages;
        qint64 pageSize = 0;
        {
            Database db(path, Config(home.path()).databaseKey());
            for (const QVariantMap &entry :
                 db.rows(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name=? AND rootpage>1"),
                         {table}))
                pages.append(entry.value(QStringLiteral("rootpage")).toLongLong());
            pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        }
        ASSERT_FALSE(pages.isEmpty()) << table.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (const qint64 page : pages) {
            ASSERT_TRUE(file.seek((page - 1) * pageSize + pageSize / 2));
            ASSERT_EQ(file.write(QByteArray(64, 'x')), 64);
        }
    }

    // One line of a voucher.
    static QJsonObject line(const QJsonValue &subject, const QString &amount) {
        return {{QStringLiteral("subject"), subject}, {QStringLiteral("amount"), amount}};
    }
};

} // namespace ledgora::test

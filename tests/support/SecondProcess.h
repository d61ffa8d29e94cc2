#pragma once

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

namespace ledgora::test {

// This test executable started again to run one test of its own as another program would: the test
// reads what it needs from the environment and skips itself when started the usual way.
class SecondProcess {
public:
    SecondProcess(const QString &test, const QMap<QString, QString> &environment) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = environment.begin(); it != environment.end(); ++it)
            env.insert(it.key(), it.value());
        m_process.setProcessEnvironment(env);
        // This very executable, also where no application object was made.
        m_process.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                        {QStringLiteral("--gtest_filter=") + test});
        if (!m_process.waitForStarted())
            ADD_FAILURE() << "the second process did not start";
    }
    ~SecondProcess() { end(); }
    SecondProcess(const SecondProcess &) = delete;
    SecondProcess &operator=(const SecondProcess &) = delete;

    // Waits until the process printed `line`; false when it ended or went silent first.
    bool waitFor(const QByteArray &line) {
        while (!m_output.contains(line) && m_process.waitForReadyRead(20000))
            m_output += m_process.readAllStandardOutput();
        return m_output.contains(line);
    }
    // Waits for the process to end by itself; false when it had to be killed.
    bool finish() {
        const bool ended = m_process.waitForFinished(60000);
        end();
        return ended;
    }
    // Kills it, as a user ends a program that hangs.
    void end() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Another program holding the books of `home` until it is ended.
class BooksHolder : public SecondProcess {
public:
    static constexpr const char *HomeVariable = "LEDGORA_TEST_HOLD_HOME";

    explicit BooksHolder(const QString &home)
        : SecondProcess(QStringLiteral("BooksHolder.HoldsTheBooksOfTheGivenFolder"),
                        {{QString::fromLatin1(HomeVariable), home}}) {
        if (!waitFor("books held"))
            ADD_FAILURE() << "the second process did not hold the books";
    }
};

} // namespace ledgora::test

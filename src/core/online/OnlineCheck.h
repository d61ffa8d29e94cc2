#pragma once

#include <QObject>
#include <QString>

class QThread;

namespace ledgora {

// The update and news check of a run: one background thread at idle priority asks the web service for
// the versions and the news date, and hands its findings to the owner's thread through queued signals.
class OnlineCheck : public QObject {
    Q_OBJECT
public:
    explicit OnlineCheck(const QString &serviceHost, int timeoutMs = 30000, QObject *parent = nullptr);
    // Interrupts a running check and waits for its thread.
    ~OnlineCheck() override;

    // Starts the check; a second call in the same run does nothing.
    void start();
    bool isRunning() const;

signals:
    void newerVersionFound(const QString &version);
    void newsDateFound(const QString &date);
    void finished();

private:
    void run();

    QString m_host;
    int m_timeoutMs;
    QThread *m_thread = nullptr;
};

} // namespace ledgora

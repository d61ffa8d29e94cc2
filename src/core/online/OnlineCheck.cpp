/*
 * Runs the version and news questions on one worker thread created by start, with its own
 * ServiceClient. Findings and completion go out as signals; the destructor interrupts and joins
 * the thread before deleting it.
 */
#include "OnlineCheck.h"

#include "ServiceClient.h"
#include "UpdateAnswers.h"

#include <QThread>

namespace ledgora {

OnlineCheck::OnlineCheck(const QString &serviceHost, int timeoutMs, QObject *parent)
    : QObject(parent), m_host(serviceHost), m_timeoutMs(timeoutMs) {}

OnlineCheck::~OnlineCheck() {
    // Waiting before deletion keeps the running lambda from using this object after it is
    // destroyed.
    if (m_thread) {
        m_thread->requestInterruption();
        m_thread->wait();
        delete m_thread;
    }
}

void OnlineCheck::start() {
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    // Queued, so finished is delivered on the owner's thread, not on the worker.
    connect(m_thread, &QThread::finished, this, &OnlineCheck::finished, Qt::QueuedConnection);
    m_thread->start(QThread::IdlePriority);
}

bool OnlineCheck::isRunning() const {
    return m_thread && m_thread->isRunning();
}

// Runs on the check's own thread with a client of its own; only signals leave it.
void OnlineCheck::run() {
    const ServiceClient client(m_host, m_timeoutMs);
    if (const auto version =
            UpdateAnswers::newerVersion(client.post(QStringLiteral("kxq_mc_getver_tallvane"))))
        emit newerVersionFound(*version);
    // Interruption is checked between the two requests, so a stopping program skips the news
    // question.
    if (QThread::currentThread()->isInterruptionRequested())
        return;
    if (const auto date = UpdateAnswers::newsDate(client.post(QStringLiteral("kxq_mc_getnewsdate"))))
        emit newsDateFound(*date);
}

} // namespace ledgora

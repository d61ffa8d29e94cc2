/*
 * Keeps one running instance per user through a named local socket. The constructor probes the
 * name: an answer marks another instance, and silence makes this one the listener. A later
 * instance sends "activate" and waits for "ok". The listener answers that and emits
 * activationRequested(). claim() lets a later instance take over once the first no longer answers.
 */
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace ledgora {

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(name) {
    QLocalSocket probe;
    probe.connectToServer(m_name);
    // An answer within 300 ms means another instance owns the name, and this one does not listen.
    if (probe.waitForConnected(300)) {
        m_another = true;
        probe.disconnectFromServer();
        return;
    }
    listen();
}

// An instance that is already the listener keeps that role and answers true.
bool SingleInstance::claim() {
    if (!m_another)
        return true;
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(300))
        return false;
    m_another = false;
    listen();
    return true;
}

void SingleInstance::listen() {
    // No one answered: a socket file left by a crashed run is stale.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    // UserAccessOption limits the socket to the current user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // If listening fails, the server stays silent and no activation is ever reported.
    if (!m_server->listen(m_name))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Any single read containing "activate" triggers the reply and the signal. A
                // message split across two reads is not recognised.
                if (socket->readAll().contains("activate")) {
                    socket->write("ok");
                    socket->flush();
                    emit activationRequested();
                }
            });
            // Each accepted socket deletes itself once the other side disconnects.
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance() = default;

// Adds the user id, so each user gets a separate name. For example, "LEDGORA-1000" for executable
// "ledgora" and uid 1000.
QString SingleInstance::defaultName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper() + QLatin1Char('-') +
           QString::number(getuid());
}

bool SingleInstance::activateOther() {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("activate");
    socket.flush();
    // Success needs a reply containing "ok" within a second of sending.
    const bool answered = socket.waitForReadyRead(1000) && socket.readAll().contains("ok");
    socket.disconnectFromServer();
    return answered;
}

} // namespace ledgora

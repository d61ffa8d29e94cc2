/*
 * Runs a loopback HTTP server on a system-chosen port, which tests fill with command answers,
 * served files, redirects and misbehaviours before the code under test connects. Bytes from each
 * accepted socket collect in a per-socket buffer until the headers and the Content-Length body
 * have arrived. readFrom then records the path and hands the request to respond. respond keys
 * POSTs to the service path by their kxq_msgcommand field and other paths by the path itself, and
 * that key selects a Behaviour. reply writes one complete response and closes the socket, so each
 * connection carries one request.
 */
#include "TestService.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace ledgora::test {

namespace {

const QString ServicePath = QStringLiteral("/kxq/serverd.php");

} // namespace

TestService::TestService() : m_server(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which host() reads back through serverPort().
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &TestService::accept);
}

TestService::~TestService() = default;

QByteArray TestService::zip(const QList<ZipArchive::Entry> &entries) {
    // The directory and the zip in it are removed when dir leaves scope, after readAll has copied
    // the bytes; a failed open yields an empty array.
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.zip"));
    ZipArchive::write(file, entries, QString(), 6);
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QString TestService::host() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void TestService::answer(const QString &command, const QByteArray &body) {
    m_answers.insert(command, body);
}

void TestService::serve(const QString &path, const QByteArray &body) {
    m_files.insert(path, body);
}

void TestService::redirect(const QString &from, const QString &to) {
    m_redirects.insert(from, to);
}

void TestService::misbehave(const QString &commandOrPath, Behaviour behaviour) {
    m_behaviours.insert(commandOrPath, behaviour);
}

void TestService::accept() {
    // One newConnection signal can stand for several queued sockets, so the loop drains them all.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Removing the buffer here keeps m_buffers from holding keys of deleted sockets.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestService::readFrom(QTcpSocket *socket) {
    // operator[] creates an empty buffer on a socket's first data, so partial reads add up across
    // readyRead calls.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    qsizetype length = 0;
    for (const QByteArray &line : lines) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // A header block ending at headerEnd 100 with Content-Length 20 is complete once the buffer
    // holds 124 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    // The second token of the request line is the target, and QUrl drops any query string from it.
    const QString path = QUrl(QString::fromLatin1(request.value(1))).path();
    const QByteArray body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    m_paths << path;
    respond(socket, path, body);
}

void TestService::respond(QTcpSocket *socket, const QString &path, const QByteArray &body) {
    QString key = path;
    QByteArray content;
    bool found = false;
    if (path == ServicePath) {
        QMap<QString, QString> fields;
        for (const auto &[name, value] : QUrlQuery(QString::fromUtf8(body)).queryItems(QUrl::FullyDecoded))
            fields.insert(name, value);
        m_posts << fields;
        // For POSTs the key becomes the command, so misbehave applies by command; elsewhere the
        // key stays the path.
        key = fields.value(QStringLiteral("kxq_msgcommand"));
        found = m_answers.contains(key);
        content = m_answers.value(key);
    } else if (m_redirects.contains(path)) {
        // A redirected path returns before the behaviour switch, so misbehave has no effect on it.
        reply(socket, 307, QByteArray(), "Location: " + (host() + m_redirects.value(path)).toUtf8() + "\r\n");
        return;
    } else {
        found = m_files.contains(path);
        content = m_files.value(path);
    }

    switch (m_behaviours.value(key, Behaviour::Normal)) {
    case Behaviour::Slow: {
        // The QPointer turns null if the socket is deleted after a disconnect before the timer
        // fires, and the reply is then skipped.
        QPointer<QTcpSocket> later(socket);
        QTimer::singleShot(slowMs, this, [later, content, found] {
            if (later)
                reply(later, found ? 200 : 404, content);
        });
        return;
    }
    case Behaviour::ServerError:
        reply(socket, 500, QByteArrayLiteral("Internal Server Error"));
        return;
    case Behaviour::Garbage:
        socket->write(QByteArrayLiteral("\x01\x02garbage\xff\xfe\r\n\r\n"));
        socket->disconnectFromHost();
        return;
    case Behaviour::Drop:
        socket->abort();
        return;
    case Behaviour::Normal:
        break;
    }
    reply(socket, found ? 200 : 404, content);
}

void TestService::reply(QTcpSocket *socket, int status, const QByteArray &body,
                        const QByteArray &extraHeaders) {
    // Every status other than 200, including 307 and 404, gets the reason phrase "Error".
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: text/plain; charset=utf-8\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += extraHeaders;
    head += "Connection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

} // namespace ledgora::test

#pragma once

#include "archive/ZipArchive.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace ledgora::test {

// A local stand-in for the maker's web service on 127.0.0.1 and a random port: it answers the form
// POSTs to "/kxq/serverd.php" by their `kxq_msgcommand`, serves files by path, and misbehaves on request.
class TestService : public QObject {
    Q_OBJECT
public:
    enum class Behaviour {
        Normal,
        Slow,        // answers after slowMs
        ServerError, // HTTP 500
        Garbage,     // bytes that are no HTTP at all
        Drop,        // closes the connection without a word
    };

    TestService();
    ~TestService() override;

    // A plain zip of `entries`, as the maker publishes update archives.
    static QByteArray zip(const QList<ZipArchive::Entry> &entries);

    // "http://127.0.0.1:<port>"
    QString host() const;

    // The answer body to a command.
    void answer(const QString &command, const QByteArray &body);
    // A file served to GET (and POST) requests of `path`, e.g. "/kxq/proupdate/u.zip".
    void serve(const QString &path, const QByteArray &body);
    void unserve(const QString &path) { m_files.remove(path); }
    // A temporary redirect (307, the method and body kept) from one path to another.
    void redirect(const QString &from, const QString &to);
    // How the service treats requests of a command or a path.
    void misbehave(const QString &commandOrPath, Behaviour behaviour);
    int slowMs = 3000;

    // The form fields of every POST received, in order.
    QList<QMap<QString, QString>> posts() const { return m_posts; }
    // Every path requested, in order.
    QStringList paths() const { return m_paths; }

private:
    void accept();
    void readFrom(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QString &path, const QByteArray &body);
    static void reply(QTcpSocket *socket, int status, const QByteArray &body,
                      const QByteArray &extraHeaders = QByteArray());

    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QString, QByteArray> m_answers;
    QHash<QString, QByteArray> m_files;
    QHash<QString, QString> m_redirects;
    QHash<QString, Behaviour> m_behaviours;
    QList<QMap<QString, QString>> m_posts;
    QStringList m_paths;
};

} // namespace ledgora::test

#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace ledgora {

// One running program per user: the first instance listens on a local socket named after the
// executable; a later one, once its user has logged in, asks the first to come to the front
// and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    static QString defaultName();

    bool anotherIsRunning() const { return m_another; }
    // Asks the running instance to come to the front; true when it answered.
    bool activateOther();
    // Becomes the running instance when the one seen at start has ended meanwhile (the program starting
    // itself again after a restore); false when that one still answers.
    bool claim();

signals:
    void activationRequested();

private:
    void listen();

    QString m_name;
    bool m_another = false;
    QLocalServer *m_server = nullptr;
};

} // namespace ledgora

#pragma once

#include <QString>
#include <stdexcept>

namespace ledgora {

// An error raised by the database engine or the data layer. The message is what a user may read
// (never SQL text); the detail keeps the engine's words and the statement for the log and the tests.
class DbError : public std::runtime_error {
public:
    // What the error means to the program, whichever engine raised it. A deadlock and a serialization
    // failure are writers of other seats meeting this one: trying again may succeed.
    enum class Kind { Other, UniqueViolation, ConnectionLost, Deadlock, SerializationFailure };

    explicit DbError(const QString &message, int code = 0, const QString &detail = QString(),
                     Kind kind = Kind::Other)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_detail(detail),
          m_kind(kind) {}

    QString message() const { return m_message; }
    // The engine's own error code.
    int code() const { return m_code; }
    QString detail() const { return m_detail; }
    Kind kind() const { return m_kind; }

private:
    QString m_message;
    int m_code;
    QString m_detail;
    Kind m_kind;
};

} // namespace ledgora

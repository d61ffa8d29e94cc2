#pragma once

#include <QString>
#include <stdexcept>

namespace ledgora {

// An error raised by the database engine or the data layer. The message is what a user may read
// (never SQL text); the detail keeps the engine's words and the statement for the log and the tests.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int code = 0, const QString &detail = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_detail(detail) {}

    QString message() const { return m_message; }
    int code() const { return m_code; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    int m_code;
    QString m_detail;
};

} // namespace ledgora

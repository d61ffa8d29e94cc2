#pragma once

#include <QString>
#include <stdexcept>

namespace ledgora {

// An error raised by the database engine or the data layer; carries the engine's message.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}

    QString message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

} // namespace ledgora

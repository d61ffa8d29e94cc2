#pragma once

#include <QString>
#include <stdexcept>

namespace ledgora {

// A spreadsheet that cannot be read, with the message the user sees.
class SheetError : public std::runtime_error {
public:
    explicit SheetError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

    static const QString NotFound;    // "Excel文件没有找到"
    static const QString UnknownKind; // neither .xls, .xlsx nor .csv
    static const QString Damaged;     // a file of a known kind that cannot be read

private:
    QString m_message;
};

} // namespace ledgora

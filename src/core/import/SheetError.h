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

    static const QString NotFound;      // "Excel文件没有找到"
    static const QString UnknownKind;   // neither .xls, .xlsx nor .csv
    static const QString Damaged;       // a file of a known kind that cannot be read
    static const QString BeyondLimits;  // a cell beyond row 1,048,576 or column XFD
    static const QString CellTooLong;   // a cell of more than 32,767 characters
    static const QString TooLarge;      // more content than any sheet the program reads
    static const QString MixedEncoding; // a text file partly UTF-8 and partly GB18030

private:
    QString m_message;
};

} // namespace ledgora

#pragma once

#include "SheetReader.h"

#include <QByteArray>
#include <QString>

namespace ledgora {

// Comma-separated text as Excel and WPS save it: UTF-8 with or without a byte-order mark, UTF-16 with
// one, or GB18030 (which covers GBK) when the bytes are not UTF-8; quoted fields may hold commas,
// doubled quotes and line breaks.
class CsvReader : public SheetReader {
public:
    SheetGrid read(const QString &path) override;

    // The text of the file's bytes, in the encoding found.
    static QString decode(const QByteArray &bytes);
    static SheetGrid parse(const QString &text);
};

} // namespace ledgora

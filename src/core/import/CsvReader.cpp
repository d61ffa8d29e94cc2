#include "CsvReader.h"

#include "SheetError.h"

#include <QFile>
#include <QStringDecoder>
#include <unicode/ucnv.h>

namespace ledgora {

namespace {

QString fromGb18030(const QByteArray &bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open("GB18030", &status);
    if (U_FAILURE(status))
        throw SheetError(SheetError::Damaged);
    // GB18030 never needs more UTF-16 units than it has bytes.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), static_cast<int32_t>(text.size()),
                      bytes.constData(), static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        throw SheetError(SheetError::Damaged);
    text.truncate(length);
    return text;
}

} // namespace

QString CsvReader::decode(const QByteArray &bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return fromGb18030(bytes);
}

SheetGrid CsvReader::parse(const QString &text) {
    SheetGrid grid;
    QStringList row;
    QString field;
    bool quoted = false;
    bool pending = false; // a field or a row has begun since the last line break
    const auto endField = [&] {
        if (row.size() >= SheetGrid::MaxColumns)
            throw SheetError(SheetError::BeyondLimits);
        row.append(field);
        field.clear();
    };
    const auto add = [&field](QChar c) {
        if (field.size() >= SheetGrid::MaxCellLength)
            throw SheetError(SheetError::CellTooLong);
        field += c;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                add(c);
            } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                add(c);
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            pending = true;
        } else if (c == QLatin1Char(',')) {
            endField();
            pending = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endField();
            grid.append(row);
            row.clear();
            pending = false;
        } else {
            add(c);
            pending = true;
        }
    }
    if (pending) {
        endField();
        grid.append(row);
    }
    return grid;
}

SheetGrid CsvReader::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(SheetError::NotFound);
    if (file.size() > MaxPartBytes)
        throw SheetError(SheetError::TooLarge);
    const QString text = decode(file.readAll());
    file.close();
    return parse(text);
}

} // namespace ledgora

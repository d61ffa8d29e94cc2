#include "CsvReader.h"

#include "SheetError.h"

#include <QFile>
#include <QStringDecoder>
#include <cstring>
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

// How one line's bytes read as UTF-8: -1 when they are not UTF-8, else how many of its characters take
// three bytes or four (every Chinese character does).
int wideUtf8Characters(const unsigned char *at, const unsigned char *end) {
    int wide = 0;
    while (at < end) {
        const unsigned char lead = *at++;
        if (lead < 0x80)
            continue;
        int follow = 0;
        unsigned char low = 0x80; // the range of the first continuation byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return -1;
        }
        if (end - at < follow || *at < low || *at > high)
            return -1;
        for (int i = 1; i < follow; ++i)
            if (at[i] < 0x80 || at[i] > 0xBF)
                return -1;
        at += follow;
        wide += follow >= 2 ? 1 : 0;
    }
    return wide;
}

// True when some lines are UTF-8 and others are not: a sheet put together from files saved in
// different encodings. A line counts as UTF-8 only with four or more Chinese-sized characters, which
// GB18030 text almost never forms by chance.
bool mixedEncoding(const QByteArray &bytes) {
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = at + bytes.size();
    bool utf8 = false;
    bool other = false;
    while (at < end && !(utf8 && other)) {
        const auto *lineEnd =
            static_cast<const unsigned char *>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (!lineEnd)
            lineEnd = end;
        const int wide = wideUtf8Characters(at, lineEnd);
        utf8 = utf8 || wide >= 4;
        other = other || wide < 0;
        at = lineEnd + (lineEnd < end ? 1 : 0);
    }
    return utf8 && other;
}

} // namespace

QString CsvReader::decode(const QByteArray &bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder marked(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = marked(QByteArrayView(bytes).sliced(3));
        // The mark says UTF-8: bytes that are not were saved in another encoding.
        if (marked.hasError())
            throw SheetError(SheetError::MixedEncoding);
        return text;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
        return utf16(bytes.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    if (mixedEncoding(bytes))
        throw SheetError(SheetError::MixedEncoding);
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

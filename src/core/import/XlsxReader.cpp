/*
 * Reads the first worksheet of a zipped workbook in several streaming passes. The package
 * relationships lead to the workbook part, whose own relationships name the shared strings, the
 * styles and the first sheet. Shared strings are then collected, cell styles are classed as date
 * or not, and the sheet is parsed cell by cell into a SheetGrid. Every part is read through a
 * PartDevice, and check() turns its refusal or an XML error into SheetError after each pass.
 * Relationship texts and shared strings are charged to the grid's memory budget before any cell is
 * set.
 */
#include "XlsxReader.h"

#include "CellText.h"
#include "SheetError.h"
#include "SheetGrid.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <zip.h>

namespace ledgora {

namespace {

// Bytes between two tags' "<" in any sheet a spreadsheet program writes: a cell of the longest text,
// each character written as a character reference, takes about a quarter of this.
constexpr qint64 MaxRun = qint64{1} << 20;

// One part of the zip read as it inflates, so that a sheet of any size never sits whole in memory. It
// stops past maxBytes, and at a text run longer than any cell before the XML reader gathers it; the
// reader's error then carries the refusal.
class PartDevice : public QIODevice {
public:
    PartDevice(zip_file_t *file, qint64 maxBytes) : m_file(file), m_maxBytes(maxBytes) {
        // Opened at once so a QXmlStreamReader can read from it; the device owns the zip file
        // handle and closes it when destroyed.
        open(QIODevice::ReadOnly);
    }
    ~PartDevice() override { zip_fclose(m_file); }
    PartDevice(const PartDevice &) = delete;
    PartDevice &operator=(const PartDevice &) = delete;

    // Inflated data can only be read forward, so the XML reader must not seek.
    bool isSequential() const override { return true; }
    // Why the part stopped short; empty when it did not.
    const QString &refusal() const { return m_refusal; }

protected:
    // Once refused, every further read fails, so the XML reader stops with an error that check()
    // then reports. m_total counts inflated bytes across all calls. m_run carries across calls, so
    // a run split between two reads counts whole: 600 KB after the last '<' of one chunk plus 500
    // KB before the first '<' of the next exceeds MaxRun (1 MiB) and gives CellTooLong.
    qint64 readData(char *data, qint64 maxSize) override {
        if (!m_refusal.isEmpty())
            return -1;
        const zip_int64_t got = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
        if (got < 0)
            return -1;
        m_total += got;
        if (m_total > m_maxBytes)
            return refuse(SheetError::TooLarge);
        const char *end = data + got;
        for (const char *at = data; at < end;) {
            const auto *tag = static_cast<const char *>(std::memchr(at, '<', static_cast<size_t>(end - at)));
            m_run += (tag ? tag : end) - at;
            if (m_run > MaxRun)
                return refuse(SheetError::CellTooLong);
            if (!tag)
                break;
            // Each '<' starts a new run; the scan resumes just past it.
            m_run = 0;
            at = tag + 1;
        }
        return static_cast<qint64>(got);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Records the message and returns the -1 that readData() passes on as a failed read.
    qint64 refuse(const QString &message) {
        m_refusal = message;
        return -1;
    }

    zip_file_t *m_file;
    qint64 m_maxBytes;
    qint64 m_total = 0;
    qint64 m_run = 0;
    QString m_refusal;
};

// The workbook's zip, closed on every way out.
class Package {
public:
    Package(const QString &path, qint64 maxPartBytes) : m_maxPartBytes(maxPartBytes) {
        int error = 0;
        // zip_open's error code is not passed on: any failure to open the package reads as
        // Damaged.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            throw SheetError(SheetError::Damaged);
    }
    // Discards the package without writing anything back, which suits a package opened read-only.
    ~Package() { zip_discard(m_zip); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    bool has(const QString &name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // Each call opens a fresh stream that the caller owns. A part missing from the package is
    // Damaged, so callers use has() first for optional parts.
    std::unique_ptr<PartDevice> part(const QString &name) const {
        zip_file_t *file = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!file)
            throw SheetError(SheetError::Damaged);
        return std::make_unique<PartDevice>(file, m_maxPartBytes);
    }

private:
    zip_t *m_zip = nullptr;
    qint64 m_maxPartBytes;
};

struct Relationship {
    QString type;
    QString target;
};

// For example, "xl/worksheets/sheet1.xml" gives "xl/worksheets"; a name without a slash gives the
// package root as empty text.
QString folderOf(const QString &part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// A relationship's target as a part name: absolute from the package root, or relative to the source.
QString resolve(const QString &sourceFolder, const QString &target) {
    // Part names are looked up in the zip without a leading slash. cleanPath folds "..", so
    // "../x.xml" from "xl/worksheets" becomes "xl/x.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + QLatin1Char('/') + target);
}

void check(const QXmlStreamReader &xml, const PartDevice &part) {
    // The refusal is checked first, because a refused read also leaves the XML reader in error,
    // and the more specific message should win over Damaged.
    if (!part.refusal().isEmpty())
        throw SheetError(part.refusal());
    if (xml.hasError())
        throw SheetError(SheetError::Damaged);
}

// The relationships of `part`, by id; none when it has no relationship part. They count against the
// memory of the sheet read.
QHash<QString, Relationship> relationships(const Package &zip, const QString &part, SheetGrid &grid) {
    const QString folder = folderOf(part);
    // The relationship part sits in a "_rels" folder beside its source: "xl/workbook.xml" gives
    // "xl/_rels/workbook.xml.rels", and the root (empty part) gives "_rels/.rels".
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    const QString relsPart = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                             QStringLiteral("_rels/") + name + QStringLiteral(".rels");
    QHash<QString, Relationship> found;
    if (!zip.has(relsPart))
        return found;
    const auto device = zip.part(relsPart);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const QXmlStreamAttributes a = xml.attributes();
            const Relationship rel{a.value(QLatin1String("Type")).toString(),
                                   resolve(folder, a.value(QLatin1String("Target")).toString())};
            grid.hold(rel.type + rel.target);
            // With a repeated Id, the last relationship replaces the earlier ones.
            found.insert(a.value(QLatin1String("Id")).toString(), rel);
        }
    }
    check(xml, *device);
    return found;
}

// Matches by the end of the type URI. QHash has no defined order, so when several relationships
// match, which target is returned is not fixed.
QString targetOfType(const QHash<QString, Relationship> &rels, QStringView typeEnd) {
    for (const Relationship &rel : rels)
        if (rel.type.endsWith(typeEnd))
            return rel.target;
    return {};
}

// Texts of Office Open XML's escapes for characters XML cannot carry ("_x000D_").
QString unescape(QString text) {
    // Most texts hold no escape, and skipping the regex for them avoids a copy.
    if (!text.contains(QStringLiteral("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        // The four hex digits become one UTF-16 unit, so "_x000D_" becomes a carriage return. Text
        // between matches is copied unchanged.
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// The text of a string item (`si`, `is`): its `t`, or its rich-text runs' `t`, without phonetic runs.
QString stringItem(QXmlStreamReader &xml, QStringView end) {
    QString text;
    // Counts open rPh elements, so a `t` nested inside a phonetic run is left out.
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0) {
                text += xml.readElementText();
                // An escape ("_x000D_") takes seven characters for one: past this none brings it back.
                if (text.size() > 7 * SheetGrid::MaxCellLength)
                    throw SheetError(SheetError::CellTooLong);
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    text = unescape(text);
    if (text.size() > SheetGrid::MaxCellLength)
        throw SheetError(SheetError::CellTooLong);
    return text;
}

// The workbook's shared strings, counted against the memory of the sheet that uses them.
QStringList sharedStrings(const Package &zip, const QString &part, SheetGrid &grid) {
    QStringList strings;
    if (part.isEmpty() || !zip.has(part))
        return strings;
    const auto device = zip.part(part);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si") {
            strings.append(stringItem(xml, u"si"));
            grid.hold(strings.constLast());
        }
    }
    check(xml, *device);
    return strings;
}

// For each cell style (the `s` of a cell), whether its number format shows a date.
std::vector<bool> dateStyles(const Package &zip, const QString &part) {
    std::vector<bool> styles;
    if (part.isEmpty() || !zip.has(part))
        return styles;
    // Custom numFmt elements normally come before cellXfs. Their id decides the date class ahead
    // of the built-in ids, and any other id falls back to isBuiltInDateFormat.
    QHash<int, bool> customDate;
    bool inCellXfs = false;
    const auto device = zip.part(part);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"numFmt")
                customDate.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                  CellText::isDateFormat(a.value(QLatin1String("formatCode")).toString()));
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (inCellXfs && xml.name() == u"xf") {
                // Only xf elements inside cellXfs are counted, in order, so a cell's `s` indexes
                // this vector directly; the xf elements of cellStyleXfs are ignored.
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                styles.push_back(customDate.value(id, CellText::isBuiltInDateFormat(id)));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    check(xml, *device);
    return styles;
}

// A row number ("12") from 0. Throws SheetError when it is no number or lies beyond the sheet's rows.
int rowOf(QStringView number) {
    qint64 row = 0;
    for (const QChar c : number) {
        if (c < u'0' || c > u'9')
            throw SheetError(SheetError::Damaged);
        // Clamping at MaxRows + 1 keeps a long digit string from overflowing while still failing
        // the range test. "12" gives 11; "0", empty text and "1048577" give BeyondLimits; a
        // non-digit gives Damaged.
        row = std::min<qint64>(row * 10 + (c.unicode() - u'0'), SheetGrid::MaxRows + 1);
    }
    if (row < 1 || row > SheetGrid::MaxRows)
        throw SheetError(SheetError::BeyondLimits);
    return static_cast<int>(row - 1);
}

// The column of a cell reference ("BC12" -> 54, from 0); -1 when the reference has no letters. Throws
// SheetError when the reference lies beyond the sheet's columns or rows.
int columnOf(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size(); ++i) {
        const char16_t c = QChar::toUpper(reference.at(i).unicode());
        if (c < u'A' || c > u'Z')
            break;
        // Letters count in base 26 from A = 1: "BC" is 2 × 26 + 3 = 55, giving column 54, and
        // "XFD" gives 16,383. The clamp stops overflow on long letter runs.
        column = std::min(column * 26 + (c - u'A' + 1), SheetGrid::MaxColumns + 1);
    }
    if (column > SheetGrid::MaxColumns)
        throw SheetError(SheetError::BeyondLimits);
    if (i < reference.size())
        rowOf(reference.mid(i));
    return i == 0 ? -1 : column - 1;
}

struct Workbook {
    QString firstSheet;
    QString sharedStrings;
    QString styles;
    bool base1904 = false;
};

// The root relationships name the main part; a package without them falls back on
// "xl/workbook.xml".
Workbook workbook(const Package &zip, SheetGrid &grid) {
    const QString main = targetOfType(relationships(zip, QString(), grid), u"/officeDocument");
    const QString bookPart = main.isEmpty() ? QStringLiteral("xl/workbook.xml") : main;
    const QHash<QString, Relationship> rels = relationships(zip, bookPart, grid);
    Workbook book;
    book.sharedStrings = targetOfType(rels, u"/sharedStrings");
    book.styles = targetOfType(rels, u"/styles");
    const auto device = zip.part(bookPart);
    QXmlStreamReader xml(device.get());
    // The loop ends at the first sheet element, so only a workbookPr that comes before it sets
    // base1904. An XML error after that point is never read and so never reported.
    while (!xml.atEnd() && book.firstSheet.isEmpty()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView value = xml.attributes().value(QLatin1String("date1904"));
            book.base1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet") {
            // The id attribute is matched by namespace rather than by prefix, so any prefix the
            // writer chose works. A sheet whose id has no relationship is Damaged.
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == u"id" && a.namespaceUri().endsWith(u"relationships"))
                    book.firstSheet = rels.value(a.value().toString()).target;
            if (book.firstSheet.isEmpty())
                throw SheetError(SheetError::Damaged);
        }
    }
    check(xml, *device);
    if (book.firstSheet.isEmpty())
        throw SheetError(SheetError::Damaged);
    return book;
}

// Holds references to the strings and date styles owned by XlsxReader::read(), so it must not
// outlive them.
class SheetParser {
public:
    SheetParser(const QStringList &strings, const std::vector<bool> &dates, bool base1904)
        : m_strings(strings), m_dates(dates), m_base1904(base1904) {}

    void parse(PartDevice &data, SheetGrid &grid) {
        QXmlStreamReader xml(&data);
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"row") {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                // A row without `r` follows the previous row, and each row restarts its cells'
                // column count.
                row = r.isEmpty() ? row + 1 : rowOf(r);
                column = -1;
            } else if (xml.name() == u"c") {
                const QXmlStreamAttributes a = xml.attributes();
                const QStringView reference = a.value(QLatin1String("r"));
                const int at = reference.isEmpty() ? -1 : columnOf(reference);
                // A cell without `r` takes the next column. In a row, a bare cell, then "E3", then
                // another bare cell land in columns 0, 4 and 5.
                column = at < 0 ? column + 1 : at;
                const QString text =
                    cell(xml, a.value(QLatin1String("t")).toString(), a.value(QLatin1String("s")).toInt());
                // max() places cells that come before any row element in row 0. Empty text is
                // skipped, so it neither costs memory nor overwrites the place.
                if (!text.isEmpty())
                    grid.set(std::max(row, 0), column, text);
            }
        }
        check(xml, data);
    }

private:
    // Reads up to the cell's closing tag, keeping the `v` value and any inline string. Other
    // children, such as a formula, are skipped whole so that their own elements are not mistaken
    // for the cell's.
    QString cell(QXmlStreamReader &xml, QStringView type, int style) {
        QString value;
        QString inlineText;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == u"v")
                    value = xml.readElementText();
                else if (xml.name() == u"is")
                    inlineText = stringItem(xml, u"is");
                else
                    xml.skipCurrentElement();
            } else if (xml.isEndElement() && xml.name() == u"c") {
                break;
            }
        }
        if (type == u"inlineStr")
            return inlineText;
        if (type == u"s") {
            bool ok = false;
            const int index = value.toInt(&ok);
            // A shared string index that is not a number, or lies outside the list, makes the
            // workbook Damaged.
            if (!ok || index < 0 || index >= m_strings.size())
                throw SheetError(SheetError::Damaged);
            return m_strings.at(index);
        }
        if (type == u"b")
            return value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == u"d") {
            const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
            return date.isValid() ? date.toString(QStringLiteral("yyyy-M-d")) : value;
        }
        if (type == u"str" || type == u"e")
            return unescape(value);
        // Any other type is taken as a number. Text that does not parse is kept as it is, and a
        // style out of range of the date styles shows the number rather than a date.
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return value;
        const bool date =
            style >= 0 && static_cast<size_t>(style) < m_dates.size() && m_dates[static_cast<size_t>(style)];
        return date ? CellText::serialDate(number, m_base1904) : CellText::number(number);
    }

    const QStringList &m_strings;
    const std::vector<bool> &m_dates;
    bool m_base1904;
};

} // namespace

SheetGrid XlsxReader::read(const QString &path) {
    // The order matters: workbook() and sharedStrings() charge the grid's memory budget before the
    // sheet is parsed. The device from zip.part() stays open until the end of the full expression
    // that calls parse().
    const Package zip(path, m_maxPartBytes);
    SheetGrid grid;
    const Workbook book = workbook(zip, grid);
    const QStringList strings = sharedStrings(zip, book.sharedStrings, grid);
    const std::vector<bool> dates = dateStyles(zip, book.styles);
    SheetParser(strings, dates, book.base1904).parse(*zip.part(book.firstSheet), grid);
    return grid;
}

} // namespace ledgora

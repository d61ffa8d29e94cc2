#include "XlsxReader.h"

#include "CellText.h"
#include "SheetError.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <zip.h>

namespace ledgora {

namespace {

// One part of the zip read as it inflates, so that a sheet of any size never sits whole in memory.
class PartDevice : public QIODevice {
public:
    explicit PartDevice(zip_file_t *file) : m_file(file) { open(QIODevice::ReadOnly); }
    ~PartDevice() override { zip_fclose(m_file); }
    PartDevice(const PartDevice &) = delete;
    PartDevice &operator=(const PartDevice &) = delete;

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const zip_int64_t got = zip_fread(m_file, data, static_cast<zip_uint64_t>(maxSize));
        return got < 0 ? -1 : static_cast<qint64>(got);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
};

// The workbook's zip, closed on every way out.
class Package {
public:
    explicit Package(const QString &path) {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!m_zip)
            throw SheetError(SheetError::Damaged);
    }
    ~Package() { zip_discard(m_zip); }
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    bool has(const QString &name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    std::unique_ptr<PartDevice> part(const QString &name) const {
        zip_file_t *file = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!file)
            throw SheetError(SheetError::Damaged);
        return std::make_unique<PartDevice>(file);
    }

private:
    zip_t *m_zip = nullptr;
};

struct Relationship {
    QString type;
    QString target;
};

QString folderOf(const QString &part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// A relationship's target as a part name: absolute from the package root, or relative to the source.
QString resolve(const QString &sourceFolder, const QString &target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + QLatin1Char('/') + target);
}

void check(const QXmlStreamReader &xml) {
    if (xml.hasError())
        throw SheetError(SheetError::Damaged);
}

// The relationships of `part`, by id; none when it has no relationship part.
QHash<QString, Relationship> relationships(const Package &zip, const QString &part) {
    const QString folder = folderOf(part);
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
            found.insert(a.value(QLatin1String("Id")).toString(),
                         {a.value(QLatin1String("Type")).toString(),
                          resolve(folder, a.value(QLatin1String("Target")).toString())});
        }
    }
    check(xml);
    return found;
}

QString targetOfType(const QHash<QString, Relationship> &rels, QStringView typeEnd) {
    for (const Relationship &rel : rels)
        if (rel.type.endsWith(typeEnd))
            return rel.target;
    return {};
}

// Texts of Office Open XML's escapes for characters XML cannot carry ("_x000D_").
QString unescape(QString text) {
    if (!text.contains(QStringLiteral("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// The text of a string item (`si`, `is`): its `t`, or its rich-text runs' `t`, without phonetic runs.
QString stringItem(QXmlStreamReader &xml, QStringView end) {
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return unescape(text);
}

QStringList sharedStrings(const Package &zip, const QString &part) {
    QStringList strings;
    if (part.isEmpty() || !zip.has(part))
        return strings;
    const auto device = zip.part(part);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            strings.append(stringItem(xml, u"si"));
    }
    check(xml);
    return strings;
}

// For each cell style (the `s` of a cell), whether its number format shows a date.
std::vector<bool> dateStyles(const Package &zip, const QString &part) {
    std::vector<bool> styles;
    if (part.isEmpty() || !zip.has(part))
        return styles;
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
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                styles.push_back(customDate.value(id, CellText::isBuiltInDateFormat(id)));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    check(xml);
    return styles;
}

// "BC12" -> column 54 (from 0); -1 when the reference has no letters.
int columnOf(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference.at(i).isLetter(); ++i) {
        column = column * 26 + (reference.at(i).toUpper().unicode() - 'A' + 1);
        if (column > 16384)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

struct Workbook {
    QString firstSheet;
    QString sharedStrings;
    QString styles;
    bool base1904 = false;
};

Workbook workbook(const Package &zip) {
    const QString main = targetOfType(relationships(zip, QString()), u"/officeDocument");
    const QString bookPart = main.isEmpty() ? QStringLiteral("xl/workbook.xml") : main;
    const QHash<QString, Relationship> rels = relationships(zip, bookPart);
    Workbook book;
    book.sharedStrings = targetOfType(rels, u"/sharedStrings");
    book.styles = targetOfType(rels, u"/styles");
    const auto device = zip.part(bookPart);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd() && book.firstSheet.isEmpty()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const QStringView value = xml.attributes().value(QLatin1String("date1904"));
            book.base1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet") {
            for (const QXmlStreamAttribute &a : xml.attributes())
                if (a.name() == u"id" && a.namespaceUri().endsWith(u"relationships"))
                    book.firstSheet = rels.value(a.value().toString()).target;
            if (book.firstSheet.isEmpty())
                throw SheetError(SheetError::Damaged);
        }
    }
    check(xml);
    if (book.firstSheet.isEmpty())
        throw SheetError(SheetError::Damaged);
    return book;
}

class SheetParser {
public:
    SheetParser(const QStringList &strings, const std::vector<bool> &dates, bool base1904)
        : m_strings(strings), m_dates(dates), m_base1904(base1904) {}

    SheetGrid parse(QIODevice *data) {
        QXmlStreamReader xml(data);
        SheetGrid grid;
        int row = -1;
        int column = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"row") {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                row = r.isEmpty() ? row + 1 : r.toInt() - 1;
                column = -1;
            } else if (xml.name() == u"c") {
                const QXmlStreamAttributes a = xml.attributes();
                const QStringView reference = a.value(QLatin1String("r"));
                const int at = reference.isEmpty() ? -1 : columnOf(reference);
                column = at < 0 ? column + 1 : at;
                const QString text =
                    cell(xml, a.value(QLatin1String("t")).toString(), a.value(QLatin1String("s")).toInt());
                if (!text.isEmpty())
                    grid.set(std::max(row, 0), column, text);
            }
        }
        check(xml);
        return grid;
    }

private:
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
    const Package zip(path);
    const Workbook book = workbook(zip);
    const QStringList strings = sharedStrings(zip, book.sharedStrings);
    const std::vector<bool> dates = dateStyles(zip, book.styles);
    return SheetParser(strings, dates, book.base1904).parse(zip.part(book.firstSheet).get());
}

} // namespace ledgora

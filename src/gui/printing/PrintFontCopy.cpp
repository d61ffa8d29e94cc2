/*
 * Builds a copy of an installed font whose character map leaves out radical code points that share
 * an ideograph's glyph, and registers it under a new family. build gathers the known tables,
 * decodes the best Unicode character map subtable, drops the shared radicals, re-encodes the map
 * as one format 12 subtable, replaces the family and style names, and assembles a new font file
 * with a fresh directory and checksums. registerCopy keeps built files in the cache folder keyed
 * by a hash of the source tables. familyFor runs it once per installed family for the regular and
 * bold faces and remembers the result for the process.
 */
#include "PrintFontCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace ledgora {

namespace {

// Raised whenever the copies are made differently, so that older copies in the cache are made again.
constexpr int CopyVersion = 1;

// Both ends are inclusive; dropSharedRadicals only looks at code points within them.
constexpr char32_t RadicalsFirst = 0x2E80;
constexpr char32_t RadicalsLast = 0x2FDF;
// readFormat12 rejects any group that goes past this, which also keeps its inner loop from running
// to the top of the 32-bit range.
constexpr char32_t LastCodePoint = 0x10FFFF;

// Every table a TrueType or OpenType font may carry, except the signature that a copy would break.
const char *const TableTags[] = {
    "BASE", "CBDT", "CBLC", "CFF ", "CFF2", "COLR", "CPAL", "EBDT", "EBLC", "EBSC", "GDEF", "GPOS", "GSUB",
    "HVAR", "JSTF", "LTSH", "MATH", "MVAR", "OS/2", "PCLT", "STAT", "SVG ", "VDMX", "VORG", "VVAR", "avar",
    "cmap", "cvar", "cvt ", "feat", "fpgm", "fvar", "gasp", "glyf", "gvar", "hdmx", "head", "hhea", "hmtx",
    "kern", "kerx", "loca", "maxp", "meta", "morx", "name", "post", "prep", "sbix", "trak", "vhea", "vmtx"};

// Name records that carry the family and style; the copy gets its own.
const std::set<quint16> ReplacedNames = {1, 2, 3, 4, 6, 16, 17, 18, 21, 22};

// Reads the four tag characters as one big-endian number, so a std::map keyed by it orders tables
// by tag byte by byte, which is the order assemble writes the directory in. Every tag must have
// four characters, padded with spaces as in "CFF ".
quint32 tagValue(const char *tag) {
    return qFromBigEndian<quint32>(tag);
}

// Big-endian reads that turn an out-of-range offset into a failure rather than a crash.
class Reader {
public:
    // Keeps a reference, so the byte array must outlive the reader.
    explicit Reader(const QByteArray &data) : m_data(data) {}
    quint16 u16(qint64 at) {
        // Example: with 10 bytes, a read at 8 succeeds and one at 9 fails because 9 + 2 > 10.
        if (at < 0 || at + 2 > m_data.size()) {
            m_ok = false;
            return 0;
        }
        return qFromBigEndian<quint16>(m_data.constData() + at);
    }
    quint32 u32(qint64 at) {
        if (at < 0 || at + 4 > m_data.size()) {
            m_ok = false;
            return 0;
        }
        return qFromBigEndian<quint32>(m_data.constData() + at);
    }
    bool ok() const { return m_ok; }

private:
    const QByteArray &m_data;
    // Once any read falls outside the data this stays false and that read returns 0, so callers
    // may read on and check ok() once at the end.
    bool m_ok = true;
};

void put16(QByteArray &out, quint16 value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

using CharMap = std::map<char32_t, quint32>;

// Format 12 keeps the group count at offset 12, then 12-byte groups of first code point, last code
// point and first glyph from offset 16. A group 0x4E00–0x4E02 starting at glyph 100 maps to 100,
// 101 and 102. A reversed group or one past the last code point fails the whole read.
bool readFormat12(Reader &in, qint64 at, CharMap &map) {
    const quint32 groups = in.u32(at + 12);
    for (quint32 i = 0; i < groups && in.ok(); ++i) {
        const quint32 first = in.u32(at + 16 + 12 * qint64(i));
        const quint32 last = in.u32(at + 20 + 12 * qint64(i));
        const quint32 glyph = in.u32(at + 24 + 12 * qint64(i));
        if (first > last || last > LastCodePoint)
            return false;
        for (quint32 c = first; c <= last; ++c)
            map[c] = glyph + (c - first);
    }
    return in.ok();
}

// Format 4 keeps the doubled segment count at offset 6, then four parallel arrays of end codes,
// start codes, deltas and range offsets; the +2 on starts skips the pad after the end codes.
bool readFormat4(Reader &in, qint64 at, CharMap &map) {
    const qint64 segments = in.u16(at + 6) / 2;
    const qint64 ends = at + 14;
    const qint64 starts = ends + 2 * segments + 2;
    const qint64 deltas = starts + 2 * segments;
    const qint64 rangeOffsets = deltas + 2 * segments;
    for (qint64 i = 0; i < segments && in.ok(); ++i) {
        const quint32 last = in.u16(ends + 2 * i);
        const quint32 first = in.u16(starts + 2 * i);
        const quint16 delta = in.u16(deltas + 2 * i);
        const quint16 rangeOffset = in.u16(rangeOffsets + 2 * i);
        // Code point 0xFFFF ends the closing segment and is never mapped; a segment whose start
        // exceeds its end maps nothing.
        for (quint32 c = first; c <= last && c != 0xFFFF && in.ok(); ++c) {
            quint32 glyph = 0;
            if (rangeOffset == 0) {
                // The sum wraps to 16 bits: with delta 0xFFE3, code point 0x41 gives (0x41 +
                // 0xFFE3) mod 0x10000 = 0x24.
                glyph = quint16(c + delta);
            } else {
                // A non-zero range offset counts bytes from this segment's own range-offset entry
                // into the glyph array after it, two bytes per code point past the segment start.
                glyph = in.u16(rangeOffsets + 2 * i + rangeOffset + 2 * qint64(c - first));
                if (glyph != 0)
                    glyph = quint16(glyph + delta);
            }
            // Glyph 0 is the missing glyph, so such code points stay out of the map.
            if (glyph != 0)
                map[c] = glyph;
        }
    }
    return in.ok();
}

// The Unicode mapping of a character map table, from its full-range subtable when it has one, and
// its variation sequences subtable as it stands.
bool readCharMap(const QByteArray &cmap, CharMap &map, QByteArray &variations) {
    Reader in(cmap);
    const quint16 count = in.u16(2);
    qint64 best = -1;
    int bestRank = 0;
    for (quint16 i = 0; i < count && in.ok(); ++i) {
        // Encoding records start at offset 4, eight bytes each: platform, encoding and a 32-bit
        // subtable offset from the start of the table.
        const quint16 platform = in.u16(4 + 8 * i);
        const quint16 encoding = in.u16(6 + 8 * i);
        const qint64 at = in.u32(8 + 8 * i);
        const quint16 format = in.u16(at);
        // Platform 0 is Unicode in any encoding; platform 3 encodings 1 and 10 are the Windows
        // Unicode ones.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // The variation sequences subtable is cut out whole by its 32-bit length at offset 2 and
        // never competes for the main map; its inner offsets count from its own start, so
        // writeCharMap can place it anywhere.
        if (format == 14 && platform == 0 && encoding == 5) {
            variations = cmap.mid(at, in.u32(at + 2));
            continue;
        }
        // Only a strictly higher rank replaces the choice, so among equal ranks the first record
        // wins and a rank 0 subtable is never chosen.
        const int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
        if (rank > bestRank) {
            bestRank = rank;
            best = at;
        }
    }
    // No Unicode subtable of format 4 or 12, or any failed read, means no map.
    if (!in.ok() || best < 0)
        return false;
    return bestRank == 2 ? readFormat12(in, best, map) : readFormat4(in, best, map);
}

// Radicals whose glyph some other character also has are left out: that character is what the glyph reads as.
void dropSharedRadicals(CharMap &map) {
    // Every glyph reached from outside the radical block. Example: if 0x2F00 and 0x4E00 both map
    // to glyph 7, only 0x4E00 keeps it; a radical with a glyph of its own stays.
    std::set<quint32> elsewhere;
    for (const auto &[c, glyph] : map)
        if (c < RadicalsFirst || c > RadicalsLast)
            elsewhere.insert(glyph);
    for (auto it = map.lower_bound(RadicalsFirst); it != map.end() && it->first <= RadicalsLast;)
        it = elsewhere.count(it->second) ? map.erase(it) : std::next(it);
}

// Merges runs where code point and glyph both rise by one into a single group: {0x41→3, 0x42→4,
// 0x44→6} becomes 0x41–0x42 from glyph 3 and 0x44 from glyph 6. The map is sorted, so one pass
// finds every run.
QByteArray writeCharMap(const CharMap &map, const QByteArray &variations) {
    std::vector<std::tuple<quint32, quint32, quint32>> groups;
    for (const auto &[c, glyph] : map) {
        if (!groups.empty()) {
            auto &[first, last, firstGlyph] = groups.back();
            if (c == last + 1 && glyph == firstGlyph + (c - first)) {
                last = c;
                continue;
            }
        }
        groups.emplace_back(c, c, glyph);
    }
    QByteArray full;
    // Format 12 header: format, reserved, length of 16 plus 12 per group, language 0, group count.
    put16(full, 12);
    put16(full, 0);
    put32(full, quint32(16 + 12 * groups.size()));
    put32(full, 0);
    put32(full, quint32(groups.size()));
    for (const auto &[first, last, glyph] : groups) {
        put32(full, first);
        put32(full, last);
        put32(full, glyph);
    }

    // Records must be sorted by platform then encoding, hence (0,4), then (0,5) for variations,
    // then (3,10); both Unicode records point at the one format 12 subtable.
    const bool withVariations = !variations.isEmpty();
    const quint16 records = withVariations ? 3 : 2;
    // A 4-byte header plus 8 per record: with variations, fullAt is 4 + 8 × 3 = 28, and the
    // variations follow right after the format 12 subtable.
    const quint32 fullAt = 4 + 8 * records;
    const quint32 variationsAt = fullAt + quint32(full.size());
    QByteArray out;
    put16(out, 0);
    put16(out, records);
    put16(out, 0);
    put16(out, 4);
    put32(out, fullAt);
    if (withVariations) {
        put16(out, 0);
        put16(out, 5);
        put32(out, variationsAt);
    }
    put16(out, 3);
    put16(out, 10);
    put32(out, fullAt);
    out += full;
    out += variations;
    return out;
}

// Compares platform, encoding, language, then name id, the order the name table requires for its
// records.
struct NameRecord {
    quint16 platform, encoding, language, id;
    QByteArray text;
    bool operator<(const NameRecord &other) const {
        return std::tie(platform, encoding, language, id) <
               std::tie(other.platform, other.encoding, other.language, other.id);
    }
};

// Writes each UTF-16 code unit big-endian; characters outside the BMP pass through as their
// surrogate pair.
QByteArray utf16(const QString &text) {
    QByteArray out;
    for (const QChar c : text)
        put16(out, c.unicode());
    return out;
}

// The name table with the copy's family and style in place of the original's; the copyright and
// licence records stay.
QByteArray writeNames(const QByteArray &name, const QString &family, bool bold) {
    Reader in(name);
    const quint16 count = in.u16(2);
    // Start of the string storage; each record's string offset is relative to it.
    const qint64 strings = in.u16(4);
    std::vector<NameRecord> records;
    for (quint16 i = 0; i < count && in.ok(); ++i) {
        const qint64 at = 6 + 12 * qint64(i);
        NameRecord record{in.u16(at), in.u16(at + 2), in.u16(at + 4), in.u16(at + 6), {}};
        const qint64 length = in.u16(at + 8);
        const qint64 offset = strings + in.u16(at + 10);
        // The first record whose string lies outside the table, or any failed read, stops the
        // scan; records read before it are kept.
        if (!in.ok() || offset + length > name.size())
            break;
        // Language tags (format 1) are not carried over.
        if (ReplacedNames.count(record.id) || record.language >= 0x8000)
            continue;
        record.text = name.mid(offset, length);
        records.push_back(record);
    }
    // Example: family "Copy Han" in bold gives PostScript name "CopyHan-Bold" and full name "Copy
    // Han Bold"; record 3 adds a fixed suffix to the PostScript name.
    const QString style = bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
    QString postScript = family + u'-' + style;
    postScript.remove(u' ');
    const std::pair<quint16, QString> own[] = {{1, family},
                                               {2, style},
                                               {3, postScript + QStringLiteral(";Ledgora")},
                                               {4, family + u' ' + style},
                                               {6, postScript}};
    for (const auto &[id, text] : own)
        records.push_back({3, 1, 0x409, id, utf16(text)});
    std::sort(records.begin(), records.end());

    QByteArray out;
    QByteArray texts;
    put16(out, 0);
    put16(out, quint16(records.size()));
    // Strings start after the 6-byte header and the 12-byte records; each offset is the running
    // text length in sorted order, and no string is shared.
    put16(out, quint16(6 + 12 * records.size()));
    for (const NameRecord &record : records) {
        put16(out, record.platform);
        put16(out, record.encoding);
        put16(out, record.language);
        put16(out, record.id);
        put16(out, quint16(record.text.size()));
        put16(out, quint16(texts.size()));
        texts += record.text;
    }
    return out + texts;
}

// Sums big-endian 32-bit words modulo 2^32 after zero-padding to a multiple of four: five bytes
// gain three zeros and count as two words.
quint32 checksum(const QByteArray &data) {
    quint32 sum = 0;
    QByteArray padded = data;
    padded.append((4 - padded.size() % 4) % 4, '\0');
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + at);
    return sum;
}

// Takes the tables by value because it edits head; the caller must supply a head table, which
// build checks.
QByteArray assemble(std::map<quint32, QByteArray> tables) {
    // CFF or CFF2 outlines need the OTTO version tag; other fonts are marked TrueType with
    // 0x00010000.
    const bool outlinesInCff = tables.count(tagValue("CFF ")) || tables.count(tagValue("CFF2"));
    QByteArray &head = tables[tagValue("head")];
    // The checksum adjustment at offset 8 of head must be zero while the head and file checksums
    // are computed; it is filled in last.
    head.replace(8, 4, QByteArray(4, '\0'));

    const auto count = quint16(tables.size());
    quint16 selector = 0;
    // selector ends as floor(log2(count)): for 13 tables it stops at 3, so searchRange is 16 × 8 =
    // 128 and the range shift is 13 × 16 − 128 = 80.
    while ((2u << selector) <= count)
        ++selector;
    const auto searchRange = quint16(16u << selector);
    QByteArray out;
    put32(out, outlinesInCff ? tagValue("OTTO") : 0x00010000);
    put16(out, count);
    put16(out, searchRange);
    put16(out, selector);
    put16(out, quint16(count * 16 - searchRange));
    quint32 at = 12 + 16 * quint32(count);
    qsizetype headAt = 0;
    QByteArray body;
    for (const auto &[tag, data] : tables) {
        if (tag == tagValue("head"))
            headAt = at;
        put32(out, tag);
        put32(out, checksum(data));
        put32(out, at);
        put32(out, quint32(data.size()));
        body += data;
        // Each table is padded to four bytes so the next offset stays aligned, while the directory
        // records the unpadded length.
        body.append((4 - data.size() % 4) % 4, '\0');
        at = 12 + 16 * quint32(count) + quint32(body.size());
    }
    out += body;
    char adjustment[4];
    // The whole file is summed with the adjustment still zero, and the font format's constant
    // minus that sum goes into head at offset 8.
    qToBigEndian(quint32(0xB1B0AFBA - checksum(out)), adjustment);
    out.replace(headAt + 8, 4, QByteArray(adjustment, 4));
    return out;
}

// Registers the copy from the cache, making it there first; from memory when the cache cannot be written.
bool registerCopy(const QRawFont &font, const QString &family, bool bold) {
    // The key covers the copy version, the target family and the source's head, cmap, name and
    // OS/2 tables, so a changed font or a new version gets a new file name.
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(QByteArray::number(CopyVersion));
    key.addData(family.toUtf8());
    for (const char *tag : {"head", "cmap", "name", "OS/2"})
        key.addData(font.fontTable(tag));
    QString stem = family + (bold ? QStringLiteral("-Bold-") : QStringLiteral("-Regular-"));
    stem.remove(u' ');
    // Example: family "Copy Han", regular, becomes "CopyHan-Regular-" plus the first 16 hex digits
    // of the hash plus ".otf".
    const QString fileName =
        stem + QString::fromLatin1(key.result().toHex().left(16)) + QStringLiteral(".otf");
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/fonts");
    const QString path = QDir(folder).filePath(fileName);

    // A registration counts only when the database lists the wanted family for it; otherwise the
    // font is removed again.
    const auto registered = [&family](int id) {
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family))
            return true;
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        return false;
    };
    if (QFile::exists(path)) {
        if (registered(QFontDatabase::addApplicationFont(path)))
            return true;
        // A cached file that will not register is deleted and built afresh.
        QFile::remove(path);
    }
    const QByteArray data = PrintFontCopy::build(font, family, bold);
    if (data.isEmpty())
        return false;
    if (QDir().mkpath(folder)) {
        QDir cache(folder);
        // Removes same family and style files with other hashes; the -Regular- and -Bold- stems
        // never match each other.
        for (const QString &older : cache.entryList({stem + QStringLiteral("*.otf")}, QDir::Files))
            if (older != fileName)
                cache.remove(older);
        // QSaveFile replaces the target only on commit, so a short write leaves no partial font at
        // the path.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit() &&
            registered(QFontDatabase::addApplicationFont(path)))
            return true;
    }
    // Reached when the folder cannot be made or the file cannot be written or registered.
    return registered(QFontDatabase::addApplicationFontFromData(data));
}

} // namespace

// Only non-empty tables named in TableTags are copied. head must have its full 54 bytes so
// assemble can write the adjustment. Glyph data is copied unchanged, so the glyph numbers in the
// new map still point at the same outlines.
QByteArray PrintFontCopy::build(const TableReader &tables, const QString &family, bool bold) {
    std::map<quint32, QByteArray> found;
    for (const char *tag : TableTags) {
        const QByteArray data = tables(tag);
        if (!data.isEmpty())
            found[tagValue(tag)] = data;
    }
    for (const char *needed : {"head", "cmap", "name", "maxp", "hhea", "hmtx"})
        if (!found.count(tagValue(needed)))
            return {};
    if (found[tagValue("head")].size() < 54)
        return {};
    CharMap map;
    QByteArray variations;
    // An unreadable character map or one with no mappings gives an empty result.
    if (!readCharMap(found[tagValue("cmap")], map, variations) || map.empty())
        return {};
    dropSharedRadicals(map);
    found[tagValue("cmap")] = writeCharMap(map, variations);
    found[tagValue("name")] = writeNames(found[tagValue("name")], family, bold);
    return assemble(std::move(found));
}

QByteArray PrintFontCopy::build(const QRawFont &font, const QString &family, bool bold) {
    return build([&font](const char *tag) { return font.fontTable(tag); }, family, bold);
}

// The mutex is held for the whole call, so concurrent callers for one family wait and then take
// the cached result. Every outcome is cached, including a failure that returns the installed name,
// so a copy is tried at most once per family per process.
QString PrintFontCopy::familyFor(const QString &installed, const QString &copyFamily) {
    static QMutex mutex;
    static QHash<QString, QString> made;
    const QMutexLocker lock(&mutex);
    const auto known = made.constFind(installed);
    if (known != made.constEnd())
        return *known;
    QString family = installed;
    for (const bool bold : {false, true}) {
        QFont font(installed);
        font.setBold(bold);
        const QRawFont raw = QRawFont::fromFont(font);
        // A raw font of another family means the name resolved to a different font, so nothing is
        // copied for it.
        if (!raw.isValid() || raw.familyName() != installed)
            continue;
        // Without a bold face of its own the copy's regular face is made bold the way the original's would
        // be.
        const QByteArray os2 = raw.fontTable("OS/2");
        // Bytes 4–5 of OS/2 hold the weight class; a face below 600 is taken as no real bold, so
        // no bold copy is made.
        if (bold && (os2.size() < 6 || qFromBigEndian<quint16>(os2.constData() + 4) < 600))
            continue;
        // Only the regular copy decides the returned family; a failed bold copy leaves the regular
        // one in use.
        if (registerCopy(raw, copyFamily, bold) && !bold)
            family = copyFamily;
    }
    made.insert(installed, family);
    return family;
}

} // namespace ledgora

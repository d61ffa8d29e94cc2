/*
 * Walks an Excel 97-2003 compound file's structure before anything else reads it, throwing
 * SheetError at the first inconsistency. Checker opens the file, then run reads the header, builds
 * the allocation table from the sectors the header and DIFAT list, scans the directory for the
 * root entry and the first Workbook or Book stream, and last follows the chains of the mini table,
 * the root's mini stream and the workbook stream. Every sector read is checked against m_sectors,
 * the count of whole sectors in the file, and every chain against its table's length.
 */
#include "CompoundFile.h"

#include "SheetError.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <vector>

namespace ledgora {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 NoEntry = 0xFFFFFFFF;
constexpr quint32 LastRegularSector = 0xFFFFFFF9;
constexpr int HeaderSize = 512;
constexpr int HeaderFatSectors = 109;
constexpr int EntrySize = 128;
constexpr int MiniSectorSize = 64;
// Streams shorter than this are stored in 64-byte mini sectors inside the root's mini stream;
// longer ones use regular sectors.
constexpr quint32 MiniStreamCutoff = 4096;

enum EntryType : quint8 { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

[[noreturn]] void damaged() {
    throw SheetError(SheetError::Damaged);
}

quint16 u16(const QByteArray &bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray &bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

struct Entry {
    quint32 start = EndOfChain;
    quint64 size = 0;
};

class Checker {
public:
    explicit Checker(const QString &path) : m_file(path) {
        if (!m_file.open(QIODevice::ReadOnly))
            throw SheetError(SheetError::NotFound);
    }

    void run() {
        const QByteArray header = m_file.read(HeaderSize);
        // The header must be whole and begin with the format's fixed eight-byte signature.
        if (header.size() != HeaderSize || !header.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            damaged();
        const quint16 major = u16(header, 26);
        const quint16 shift = u16(header, 30);
        // Only two layouts pass: version 3 with 512-byte sectors (shift 9) or version 4 with
        // 4096-byte sectors (shift 12), little-endian, with 64-byte mini sectors and the standard
        // cutoff.
        if (u16(header, 28) != 0xFFFE || !((major == 3 && shift == 9) || (major == 4 && shift == 12)) ||
            u16(header, 32) != 6 || u32(header, 56) != MiniStreamCutoff)
            damaged();
        m_version4 = major == 4;
        m_sectorSize = qint64{1} << shift;
        // Whole sectors after the header's own sector; a chain never reaches a part of one.
        m_sectors = static_cast<quint32>(
            std::clamp<qint64>((m_file.size() - m_sectorSize) / m_sectorSize, 0, LastRegularSector + 1));

        readFat(header);
        const Entry book = directory(header);
        const Entry root = m_root;

        // The mini stream and its table, whenever the header or the root says there are some.
        std::vector<quint32> miniFat;
        const quint32 miniFatSectors = u32(header, 64);
        if (miniFatSectors > 0) {
            const std::vector<quint32> sectors = chain(u32(header, 60), m_fat, m_sectors);
            if (sectors.size() != miniFatSectors)
                damaged();
            miniFat = table(sectors);
        }
        // Small streams are read from the root's mini stream, so its chain must cover all of it.
        if (root.size > 0 &&
            chain(root.start, m_fat, m_sectors).size() * static_cast<quint64>(m_sectorSize) < root.size)
            damaged();

        if (book.size == 0)
            damaged();
        if (book.size >= MiniStreamCutoff) {
            if (chain(book.start, m_fat, m_sectors).size() * static_cast<quint64>(m_sectorSize) < book.size)
                damaged();
        } else {
            // The mini stream's size fixes how many mini sectors exist: a root size of 130 gives
            // (130 + 63) / 64 = 3, so a small stream may only use mini sectors 0 to 2.
            const auto miniSectors = static_cast<quint32>((root.size + MiniSectorSize - 1) / MiniSectorSize);
            if (chain(book.start, miniFat, miniSectors).size() * quint64{MiniSectorSize} < book.size)
                damaged();
        }
    }

private:
    QByteArray sector(quint32 index) {
        // Sector n lies after the header's own sector, at (n + 1) times the sector size; in
        // version 4 the header fills a whole 4096-byte sector.
        if (index >= m_sectors || !m_file.seek((qint64{index} + 1) * m_sectorSize))
            damaged();
        QByteArray bytes = m_file.read(m_sectorSize);
        if (bytes.size() != m_sectorSize)
            damaged();
        return bytes;
    }

    // The sectors of a chain in `next`, each below `units`; one that passes a sector twice loops.
    static std::vector<quint32> chain(quint32 start, const std::vector<quint32> &next, quint32 units) {
        std::vector<quint32> found;
        // Bounds are tested before next is indexed; any marker other than EndOfChain is at least
        // units and fails, as does a start past the table.
        for (quint32 at = start; at != EndOfChain; at = next[at]) {
            if (at >= units || at >= next.size() || found.size() >= units)
                damaged();
            found.push_back(at);
        }
        return found;
    }

    // The entries of an allocation table held in these sectors.
    std::vector<quint32> table(const std::vector<quint32> &sectors) {
        std::vector<quint32> entries;
        entries.reserve(sectors.size() * static_cast<size_t>(m_sectorSize / 4));
        for (const quint32 s : sectors) {
            const QByteArray bytes = sector(s);
            for (qsizetype at = 0; at < bytes.size(); at += 4)
                entries.push_back(u32(bytes, at));
        }
        return entries;
    }

    // The allocation table, from the sectors the header and the DIFAT chain list.
    void readFat(const QByteArray &header) {
        const quint32 count = u32(header, 44);
        const quint32 difatSectors = u32(header, 72);
        // Every 4-byte slot of a DIFAT sector lists a FAT sector except the last, which links the
        // next DIFAT sector: 127 per 512-byte sector.
        const qint64 perDifatSector = m_sectorSize / 4 - 1;
        // The count must fit the header's 109 slots plus the DIFAT sectors: two DIFAT sectors in
        // version 3 allow 109 + 2 × 127 = 363.
        if (count == 0 || count > m_sectors || difatSectors > m_sectors ||
            count > HeaderFatSectors + difatSectors * perDifatSector)
            damaged();
        std::vector<quint32> fatSectors;
        fatSectors.reserve(count);
        for (int i = 0; i < HeaderFatSectors && fatSectors.size() < count; ++i)
            fatSectors.push_back(u32(header, 76 + 4 * i));
        // Marks visited DIFAT sectors so a looping DIFAT chain is caught.
        std::vector<bool> seen(m_sectors);
        quint32 next = u32(header, 68);
        for (quint32 d = 0; d < difatSectors && fatSectors.size() < count; ++d) {
            if (next >= m_sectors || seen[next])
                damaged();
            seen[next] = true;
            const QByteArray bytes = sector(next);
            for (qint64 i = 0; i < perDifatSector && fatSectors.size() < count; ++i)
                fatSectors.push_back(u32(bytes, 4 * i));
            next = u32(bytes, 4 * perDifatSector);
        }
        if (fatSectors.size() != count)
            damaged();
        // A sorted copy finds FAT sectors listed twice while the list keeps its order for reading
        // the table.
        std::vector<quint32> distinct = fatSectors;
        std::sort(distinct.begin(), distinct.end());
        if (std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end())
            damaged();
        m_fat = table(fatSectors);
    }

    // Checks every directory entry and finds the workbook's stream (and the root's mini stream).
    Entry directory(const QByteArray &header) {
        const std::vector<quint32> sectors = chain(u32(header, 48), m_fat, m_sectors);
        const quint32 declared = u32(header, 40);
        // Version 3 must leave the directory sector count at 0; version 4 may give it, but then it
        // must match the chain.
        if (sectors.empty() || (!m_version4 && declared != 0) ||
            (m_version4 && declared != 0 && declared != sectors.size()))
            damaged();
        // Four 128-byte entries fit a 512-byte sector and 32 a 4096-byte one; the links checked
        // below must fall among them or be NoEntry.
        const quint64 entries = sectors.size() * static_cast<quint64>(m_sectorSize / EntrySize);
        const auto inDirectory = [entries](quint32 id) { return id == NoEntry || id < entries; };
        std::optional<Entry> book;
        quint64 index = 0;
        for (const quint32 s : sectors) {
            const QByteArray bytes = sector(s);
            for (qsizetype at = 0; at < bytes.size(); at += EntrySize, ++index) {
                const QByteArray e = bytes.mid(at, EntrySize);
                const quint16 nameBytes = u16(e, 64);
                const auto type = static_cast<quint8>(e.at(66));
                // The name length is in UTF-16 bytes, so at most 32 units with the terminator; the
                // root must be entry 0 and no other entry.
                if (nameBytes > 64 || nameBytes % 2 != 0 || (index == 0) != (type == Root))
                    damaged();
                if (type == Unused)
                    continue;
                if ((type != Storage && type != Stream && type != Root) || !inDirectory(u32(e, 68)) ||
                    !inDirectory(u32(e, 72)) || !inDirectory(u32(e, 76)))
                    damaged();
                Entry entry;
                entry.start = u32(e, 116);
                // Version 3 files may leave anything in the size's high half.
                entry.size = m_version4 ? qFromLittleEndian<quint64>(e.constData() + 120) : u32(e, 120);
                if (type == Root) {
                    m_root = entry;
                    continue;
                }
                QString name;
                // The length counts the two-byte terminator, which the loop leaves out: "Workbook"
                // has nameBytes 18 and yields its 8 characters.
                for (int i = 0; i + 2 < nameBytes; i += 2)
                    name += QChar(u16(e, i));
                // Only the first such stream, matched without regard to case, is checked.
                if (type == Stream && !book &&
                    (name.compare(QStringLiteral("Workbook"), Qt::CaseInsensitive) == 0 ||
                     name.compare(QStringLiteral("Book"), Qt::CaseInsensitive) == 0))
                    book = entry;
            }
        }
        if (!book)
            damaged();
        return *book;
    }

    QFile m_file;
    bool m_version4 = false;
    qint64 m_sectorSize = HeaderSize;
    quint32 m_sectors = 0;
    std::vector<quint32> m_fat;
    Entry m_root;
};

} // namespace

void CompoundFile::check(const QString &path) {
    // The temporary Checker closes its file when destroyed, whether run returns or throws.
    Checker(path).run();
}

} // namespace ledgora

/*
 * Builds, in memory, a one-sheet BIFF8 workbook wrapped in a version 3 compound file, for tests
 * that read .xls files. workbookStream lays out the globals substream and then the sheet
 * substream, with text cells in a shared string table and numbers as raw doubles. xlsBytes places
 * that stream either in whole 512-byte sectors or in 64-byte mini sectors. It then writes the
 * header, FAT, directory and mini FAT that point to the stream. writeXls saves the default layout
 * to a file.
 */
#include "XlsFixture.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace ledgora::test {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr int SectorSize = 512;
constexpr int MiniSectorSize = 64;
// Streams shorter than this live in the mini stream.
constexpr int MiniStreamCutoff = 4096;

void put16(QByteArray &out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// The length is cast to 16 bits, so a body must stay under 65536 bytes; the 2000-byte padding
// does.
void record(QByteArray &out, quint16 type, const QByteArray &body) {
    put16(out, type);
    put16(out, static_cast<quint16>(body.size()));
    out.append(body);
}

// The body is 16 bytes; kind is 0x0005 for the globals and 0x0010 for the sheet, as called below.
QByteArray bof(quint16 kind) {
    QByteArray b;
    put16(b, 0x0600);
    put16(b, kind);
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 0x06);
    return b;
}

QByteArray utf16(const QString &text) {
    QByteArray b;
    for (QChar c : text)
        put16(b, c.unicode());
    return b;
}

QByteArray workbookStream(const std::vector<std::vector<QVariant>> &rows, bool padded) {
    QStringList strings;
    QByteArray cells;
    quint16 columns = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const QVariant &v = rows[r][c];
            if (!v.isValid())
                continue;
            columns = std::max<quint16>(columns, static_cast<quint16>(c + 1));
            QByteArray body;
            put16(body, static_cast<quint16>(r));
            put16(body, static_cast<quint16>(c));
            put16(body, 15); // the default cell format
            if (v.typeId() == QMetaType::QString) {
                // Strings are not shared: each text cell appends its own entry and points at it,
                // so two equal texts take two indexes.
                put32(body, static_cast<quint32>(strings.size()));
                strings.append(v.toString());
                record(cells, 0x00FD, body); // LABELSST
            } else {
                const double d = v.toDouble();
                char bytes[8];
                std::memcpy(bytes, &d, 8);
                body.append(bytes, 8);
                record(cells, 0x0203, body); // NUMBER
            }
        }
    }

    QByteArray sst;
    put32(sst, static_cast<quint32>(strings.size()));
    put32(sst, static_cast<quint32>(strings.size()));
    for (const QString &s : strings) {
        put16(sst, static_cast<quint16>(s.size()));
        // Each entry is its 16-bit character count, a flag byte of 1, then the text as UTF-16 with
        // no terminator.
        sst.append('\x01');
        sst.append(utf16(s));
    }

    QByteArray sheet;
    record(sheet, 0x0809, bof(0x0010));
    QByteArray dims;
    put32(dims, 0);
    put32(dims, static_cast<quint32>(rows.size()));
    put16(dims, 0);
    put16(dims, columns);
    put16(dims, 0);
    record(sheet, 0x0200, dims);
    sheet.append(cells);
    record(sheet, 0x000A, {});

    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 0x04B0);
    record(globals, 0x0042, codepage);
    QByteArray padding(2000, '\0'); // an unknown record, so that the stream is long enough
    // Globals start at 26 bytes (20 for the BOF record, 6 for the codepage) and each padding
    // record adds 2004. Three are therefore added, reaching 2030, 4034 and then 6038.
    while (padded && globals.size() < MiniStreamCutoff)
        record(globals, 0x00EF, padding);
    const QString name = QStringLiteral("Sheet1");
    const qsizetype boundSheetSize = 4 + 8 + name.size();
    const qsizetype sstSize = 4 + sst.size();
    const qsizetype eofSize = 4;
    QByteArray bound;
    // The sheet's offset is where globals will end once the bound-sheet, SST and closing records
    // are appended. That is the current size plus 18 (4 + 8 + 6 name bytes), plus the SST record,
    // plus 4. Those three records must stay in this order with nothing between them.
    put32(bound, static_cast<quint32>(globals.size() + boundSheetSize + sstSize + eofSize));
    bound.append('\0');
    bound.append('\0');
    bound.append(static_cast<char>(name.size()));
    bound.append('\0');
    bound.append(name.toLatin1());
    record(globals, 0x0085, bound);
    record(globals, 0x00FC, sst);
    record(globals, 0x000A, {});
    return globals + sheet;
}

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e = utf16(name);
    // The stored name length counts bytes including a 2-byte terminator, so Root Entry (10
    // characters) gives 22; an empty name gives 0.
    const int nameBytes = name.isEmpty() ? 0 : static_cast<int>(e.size() + 2);
    e.resize(64, '\0');
    put16(e, static_cast<quint16>(nameBytes));
    e.append(static_cast<char>(type));
    e.append('\x01'); // black
    put32(e, FreeSector);
    put32(e, FreeSector);
    put32(e, child);
    // Names fill the first 64 bytes and the whole entry is 128 bytes, four to a sector; these 36
    // zero bytes are fixed fields left empty.
    e.append(QByteArray(16 + 4 + 16, '\0'));
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}

} // namespace

QByteArray xlsBytes(const std::vector<std::vector<QVariant>> &rows, XlsStream where) {
    const bool mini = where == XlsStream::Mini;
    QByteArray stream = workbookStream(rows, !mini);
    const quint32 streamSize = static_cast<quint32>(stream.size());
    Q_ASSERT(mini == (streamSize < MiniStreamCutoff));
    // In the mini stream the workbook takes 64-byte mini sectors, listed in the mini FAT of sector 2;
    // the mini stream itself is the root's stream, in whole sectors after it.
    const int miniSectors = static_cast<int>((stream.size() + MiniSectorSize - 1) / MiniSectorSize);
    if (mini)
        stream.resize(static_cast<qsizetype>(miniSectors) * MiniSectorSize, '\0');
    const int firstStreamSector = mini ? 3 : 2;
    const int streamSectors = static_cast<int>((stream.size() + SectorSize - 1) / SectorSize);
    stream.resize(static_cast<qsizetype>(streamSectors) * SectorSize, '\0');
    // A single FAT sector has 128 entries, so every sector used must number below that.
    Q_ASSERT(firstStreamSector + streamSectors <= SectorSize / 4);

    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(QByteArray(6, '\0'));
    put32(header, 0); // directory sectors (version 3)
    put32(header, 1); // FAT sectors
    put32(header, 1); // first directory sector
    put32(header, 0);
    put32(header, MiniStreamCutoff);
    put32(header, mini ? 2 : EndOfChain); // first mini FAT sector
    put32(header, mini ? 1 : 0);
    put32(header, EndOfChain);
    put32(header, 0);
    put32(header, 0); // the FAT is sector 0
    while (header.size() < SectorSize)
        put32(header, FreeSector);

    QByteArray fat;
    // Entry 0 marks the FAT itself and entry 1 ends the one-sector directory chain. With a mini
    // stream, entry 2 ends the mini FAT. The stream sectors then chain each to the next.
    put32(fat, FatSector);
    put32(fat, EndOfChain);
    if (mini)
        put32(fat, EndOfChain);
    for (int i = 0; i < streamSectors; ++i)
        put32(fat, i + 1 == streamSectors ? EndOfChain : static_cast<quint32>(firstStreamSector + i + 1));
    while (fat.size() < SectorSize)
        put32(fat, FreeSector);

    QByteArray miniFat;
    for (int i = 0; mini && i < miniSectors; ++i)
        put32(miniFat, i + 1 == miniSectors ? EndOfChain : static_cast<quint32>(i + 1));
    while (mini && miniFat.size() < SectorSize)
        put32(miniFat, FreeSector);

    // In the mini layout the root entry owns the mini stream, from sector 3 with its padded
    // length; otherwise it holds no stream. Its child 1 is the Workbook entry.
    QByteArray directory =
        mini ? directoryEntry(QStringLiteral("Root Entry"), 5, 1, static_cast<quint32>(firstStreamSector),
                              static_cast<quint32>(miniSectors * MiniSectorSize))
             : directoryEntry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0);
    // The Workbook starts at mini sector 0 or at sector 2 and records its unpadded size.
    directory += directoryEntry(QStringLiteral("Workbook"), 2, FreeSector, mini ? 0 : 2, streamSize);
    while (directory.size() < SectorSize)
        directory += directoryEntry(QString(), 0, FreeSector, 0, 0);

    // Sector n sits at file offset 512 × (n + 1). miniFat is empty without a mini stream, so the
    // stream then begins at sector 2.
    return header + fat + directory + miniFat + stream;
}

void writeXls(const QString &path, const std::vector<std::vector<QVariant>> &rows) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(xlsBytes(rows));
}

} // namespace ledgora::test

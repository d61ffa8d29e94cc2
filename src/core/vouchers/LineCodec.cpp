/*
 * Turns a voucher's grid lines into one stored string and back, and does the same for a list of
 * subject ids. Encoding escapes each cell before joining, so a separator typed inside a cell never
 * ends it. Decoding splits on the raw separators first and unescapes each cell afterwards; that
 * order is what makes decoding undo encoding.
 */
#include "LineCodec.h"

namespace ledgora {

namespace {

const QChar CellEnd(0x2191); // ↑
const QChar LineEnd(0x2193); // ↓
const QChar Escape(0xE000);

struct EscapePair {
    QChar plain;
    QChar code;
};

// Each plain character maps to one code letter. The escape character is itself in the table, so a
// literal U+E000 in a cell comes back as itself instead of starting a pair.
const EscapePair Escapes[] = {
    {CellEnd, QLatin1Char('a')},          {LineEnd, QLatin1Char('b')}, {QLatin1Char(';'), QLatin1Char('c')},
    {QLatin1Char('}'), QLatin1Char('d')}, {Escape, QLatin1Char('e')},
};

} // namespace

QString LineCodec::escapeCell(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        bool escaped = false;
        for (const EscapePair &pair : Escapes) {
            if (c == pair.plain) {
                out += Escape;
                out += pair.code;
                escaped = true;
                break;
            }
        }
        if (!escaped)
            out += c;
    }
    return out;
}

QString LineCodec::unescapeCell(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == Escape && i + 1 < text.size()) {
            bool known = false;
            for (const EscapePair &pair : Escapes) {
                if (text.at(i + 1) == pair.code) {
                    out += pair.plain;
                    known = true;
                    break;
                }
            }
            if (known) {
                ++i;
                continue;
            }
        }
        // A lone escape character in text written without escapes stays as it was.
        out += c;
    }
    return out;
}

QString LineCodec::encodeLines(const QList<QStringList> &lines) {
    QString out;
    for (const QStringList &cells : lines) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Separators go between cells, not after the last, so a three-cell line holds two ↑
            // and ends with one ↓. A line with no cells is written as a bare ↓, which decodes back
            // as one empty cell.
            if (i > 0)
                out += CellEnd;
            out += escapeCell(cells.at(i));
        }
        out += LineEnd;
    }
    return out;
}

QList<QStringList> LineCodec::decodeLines(const QString &data) {
    QList<QStringList> lines;
    QStringList cells;
    QString cell;
    for (const QChar c : data) {
        if (c == CellEnd) {
            cells << unescapeCell(cell);
            cell.clear();
        } else if (c == LineEnd) {
            cells << unescapeCell(cell);
            cell.clear();
            lines << cells;
            cells.clear();
        } else {
            cell += c;
        }
    }
    // Text after the last "↓" is an unterminated last line; keep it rather than lose it.
    if (!cell.isEmpty() || !cells.isEmpty()) {
        cells << unescapeCell(cell);
        lines << cells;
    }
    return lines;
}

// Every id, empty ones included, gets a trailing bar, so ["a",""] encodes as "a||". decodeIds
// drops only the single empty piece after the final bar and gives back ["a",""]; an empty string
// gives an empty list.
QString LineCodec::encodeIds(const QStringList &ids) {
    QString out;
    for (const QString &id : ids)
        out += id + QLatin1Char('|');
    return out;
}

QStringList LineCodec::decodeIds(const QString &ids) {
    QStringList out = ids.split(QLatin1Char('|'));
    if (!out.isEmpty() && out.constLast().isEmpty())
        out.removeLast();
    return out;
}

} // namespace ledgora

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ledgora {

// The stored form of a voucher's grid lines (`d_data`) and of their subject ids (`d_id`).
// A line is its cells in grid column order: subject, amount (as the grid shows it), remark; the
// transfer's lines are paying account, receiving account, amount, remark.
class LineCodec {
public:
    // Cells joined by "↑", every line ended by "↓". A cell holding "↑", "↓", ";", "}" or the escape
    // character U+E000 (private use, never typed) stores each of them as U+E000 plus one letter.
    static QString encodeLines(const QList<QStringList> &lines);
    // Reads both the escaped form and plain text written without escapes.
    static QList<QStringList> decodeLines(const QString &data);

    // Every id followed by "|".
    static QString encodeIds(const QStringList &ids);
    static QStringList decodeIds(const QString &ids);

    static QString escapeCell(const QString &text);
    static QString unescapeCell(const QString &text);
};

} // namespace ledgora

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QRawFont;

namespace ledgora {

// Copies of the installed CJK fonts for the printed pages. A PDF maps each glyph back to the first
// code point that has it, and these fonts give a radical (U+2E80–U+2FDF) the glyph of its ideograph,
// so a PDF printed with them reads "金" as "⾦". The copy's character map leaves those radicals out.
class PrintFontCopy {
public:
    // Reads one table of a font by its four-letter tag; empty when the font has none.
    using TableReader = std::function<QByteArray(const char *tag)>;

    // A font file with the tables of the font, the family and style names replaced and the radicals
    // that share an ideograph's glyph left out of its character map; empty when the font has no
    // character map that can be read.
    static QByteArray build(const TableReader &tables, const QString &family, bool bold);
    static QByteArray build(const QRawFont &font, const QString &family, bool bold);

    // The family of the registered copy of an installed family, made (or taken from the cache) on
    // first use, in regular and bold; the installed family itself when it is not installed.
    static QString familyFor(const QString &installed, const QString &copyFamily);
};

} // namespace ledgora

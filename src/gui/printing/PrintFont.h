#pragma once

#include <QFont>
#include <QString>

namespace ledgora {

// Fonts for the printed pages: the Windows font names the settings hold map to the installed CJK fonts.
class PrintFont {
public:
    static QFont make(const QString &family, int pointSize, bool bold = false);
    // "宋体" and its kin give the CJK serif, "黑体" and its kin the CJK sans; other names stay.
    static QString installedFamily(const QString &family);
};

} // namespace ledgora

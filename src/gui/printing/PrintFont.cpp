#include "PrintFont.h"

#include "PrintFontCopy.h"

#include <QStringList>

namespace ledgora {

namespace {

const QString Serif = QStringLiteral("Noto Serif CJK SC");
const QString Sans = QStringLiteral("Noto Sans CJK SC");

// The copies that a PDF reads back as the characters printed; other families are used as installed.
QString searchableFamily(const QString &installed) {
    if (installed == Serif)
        return PrintFontCopy::familyFor(Serif, QStringLiteral("Ledgora Print Serif"));
    if (installed == Sans)
        return PrintFontCopy::familyFor(Sans, QStringLiteral("Ledgora Print Sans"));
    return installed;
}

} // namespace

QString PrintFont::installedFamily(const QString &family) {
    static const QStringList serifNames = {QStringLiteral("宋体"),   QStringLiteral("新宋体"),
                                           QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                                           QStringLiteral("仿宋"),   QStringLiteral("楷体")};
    static const QStringList sansNames = {QStringLiteral("黑体"), QStringLiteral("SimHei"),
                                          QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")};
    const QString name = family.trimmed();
    if (name.isEmpty() || serifNames.contains(name, Qt::CaseInsensitive))
        return Serif;
    if (sansNames.contains(name, Qt::CaseInsensitive))
        return Sans;
    return name;
}

QFont PrintFont::make(const QString &family, int pointSize, bool bold) {
    QFont font;
    // The CJK serif stays behind any other name, so Chinese text never falls back to boxes.
    const QString installed = installedFamily(family);
    QStringList families = {searchableFamily(installed), installed, searchableFamily(Serif), Serif};
    families.removeDuplicates();
    font.setFamilies(families);
    font.setPointSize(pointSize > 0 ? pointSize : 12);
    font.setBold(bold);
    // Shaped Latin runs get glyph variants that a PDF cannot map back to text; these scripts need no shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace ledgora

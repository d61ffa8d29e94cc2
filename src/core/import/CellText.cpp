#include "CellText.h"

#include <QDateTime>
#include <cmath>

namespace ledgora {

QString CellText::number(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    // Below 10^15 a double holds every whole number exactly, and the sheet shows it whole.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15).toUpper();
}

QString CellText::serialDate(double serial, bool base1904) {
    const QDate base = base1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const double days = std::floor(serial);
    // Rounded to the second, so that 0.99999999 of a day does not show as 23:59:59 of the wrong day.
    qint64 seconds = std::llround((serial - days) * 86400.0);
    qint64 wholeDays = static_cast<qint64>(days);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++wholeDays;
    }
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    if (serial < 1 && serial >= 0)
        return time.toString(QStringLiteral("H:mm:ss"));
    const QString date = base.addDays(wholeDays).toString(QStringLiteral("yyyy-M-d"));
    return seconds == 0 ? date : date + QLatin1Char(' ') + time.toString(QStringLiteral("H:mm:ss"));
}

bool CellText::isDateFormat(const QString &code) {
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character is shown as it is
        } else if (c == QLatin1Char('[')) {
            ++bracket;
        } else if (c == QLatin1Char(']')) {
            bracket = std::max(0, bracket - 1);
        } else if (bracket == 0) {
            const QChar lower = c.toLower();
            if (lower == QLatin1Char('y') || lower == QLatin1Char('d') || lower == QLatin1Char('h') ||
                lower == QLatin1Char('s'))
                return true;
        }
    }
    return false;
}

bool CellText::isBuiltInDateFormat(int id) {
    // 14-22 and 45-47 everywhere; 27-36 and 50-58 are the East Asian date formats.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

} // namespace ledgora

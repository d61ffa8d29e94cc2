/*
 * Builds the report strings the windows share; dates go through SettingsStore::formatDate, so
 * titles follow the program's date form.
 */
#include "ReportTexts.h"

#include "db/SettingsStore.h"

namespace ledgora {

const QString ReportTexts::BadDateText = QStringLiteral("日期格式不规范。");

QString ReportTexts::countText(qsizetype count) {
    return QStringLiteral("记录总数：") + QString::number(count);
}

QString ReportTexts::dateText(const QDate &date) {
    return SettingsStore::formatDate(date);
}

QString ReportTexts::rangeText(const QDate &start, const QDate &end) {
    return dateText(start) + QStringLiteral(" 至 ") + dateText(end);
}

} // namespace ledgora

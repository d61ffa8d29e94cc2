/*
 * Reads and writes the start-up working date and sets the program's clock to it.
 */
#include "WorkingDate.h"

#include "db/SettingsStore.h"
#include "platform/AppClock.h"

namespace ledgora {

const QString WorkingDate::InvalidDateMessage = QStringLiteral("日期格式不正确。");

QDate WorkingDate::parse(const QString &text) {
    const QString t = text.trimmed();
    // The Chinese form is tried first; SettingsStore::parseDate then handles the other forms.
    QDate date = QDate::fromString(t, QStringLiteral("yyyy年M月d日"));
    if (!date.isValid())
        date = SettingsStore::parseDate(t);
    // Dates that parse but fall outside 1900-2100 are turned into an invalid date too.
    if (!date.isValid() || date.year() < 1900 || date.year() > 2100)
        return QDate();
    return date;
}

QString WorkingDate::format(const QDate &date) {
    return SettingsStore::formatDate(date);
}

void WorkingDate::apply(const QDate &date) {
    // An invalid date is ignored and leaves the clock as it was.
    if (date.isValid())
        AppClock::setNow(QDateTime(date, AppClock::now().time()));
}

} // namespace ledgora

/*
 * Keeps the program's clock as either a frozen moment or an offset from the system clock. A valid
 * fixed moment always wins over the offset.
 */
#include "AppClock.h"

namespace ledgora {

namespace {
qint64 offsetMs = 0;
QDateTime fixedMoment;
} // namespace

QDateTime AppClock::now() {
    if (fixedMoment.isValid())
        return fixedMoment;
    return QDateTime::currentDateTime().addMSecs(offsetMs);
}

void AppClock::setNow(const QDateTime &moment) {
    // While frozen, setNow moves the frozen moment instead of the offset, so the clock stays
    // frozen.
    if (fixedMoment.isValid()) {
        fixedMoment = moment;
        return;
    }
    // For example, with the system at 10:00 and moment at 12:00, the offset becomes 7,200,000 ms.
    // now() then keeps running two hours ahead.
    offsetMs = QDateTime::currentDateTime().msecsTo(moment);
}

void AppClock::fix(const QDateTime &moment) { fixedMoment = moment; }

void AppClock::reset() {
    offsetMs = 0;
    fixedMoment = QDateTime();
}

} // namespace ledgora

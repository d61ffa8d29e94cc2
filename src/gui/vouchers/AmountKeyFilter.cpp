/*
 * Decides whether a key press types a character that an amount box must refuse, and, as an event
 * filter, swallows those key presses before the watched widget sees them.
 */
#include "AmountKeyFilter.h"

#include <QKeyEvent>

namespace ledgora {

bool AmountKeyFilter::refuses(const QKeyEvent &event) {
    const QString text = event.text();
    // Keys that type nothing, and Ctrl or Alt combinations such as copy and paste, are never
    // refused.
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    for (const QChar c : text) {
        if (!c.isPrint())
            continue;
        // One printable character other than a digit or "." refuses the whole key. For example,
        // "-" or "," is refused, while a second "." still passes.
        if (c != QLatin1Char('.') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return true;
    }
    return false;
}

bool AmountKeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && refuses(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace ledgora

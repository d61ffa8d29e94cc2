/*
 * Answers the main window's command checks from the books: each returns the refusal message to
 * show, or an empty string when the command may go on.
 */
#include "CommandGates.h"

#include "books/BookState.h"
#include "closing/MonthEnd.h"
#include "db/Database.h"
#include "db/SettingsStore.h"

namespace ledgora {

QString CommandGates::closing(Database &db) {
    if (!BookState(db).inUse())
        return MonthEnd::NotInUseText;
    return {};
}

QString CommandGates::undoMonthEnd(Database &db) {
    // Any row in the month-end list counts as a month-end made, so only an empty list refuses the
    // undo.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM customer_yjlist")).toInt() == 0)
        return QStringLiteral("您还没有进行结算.");
    return {};
}

} // namespace ledgora

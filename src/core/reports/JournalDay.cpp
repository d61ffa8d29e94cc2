/*
 * Steps the cursor a day forward unless now is earlier than it.
 */
#include "JournalDay.h"

namespace ledgora {

bool JournalDay::forward(const QDateTime &now) {
    if (now < m_cursor)
        return false;
    m_cursor = m_cursor.addDays(1);
    return true;
}

} // namespace ledgora

#pragma once

#include <QDateTime>

namespace ledgora {

// The journal's day cursor: "今天" sets it to now, "往后" steps a day back, "往前" a day forward but
// only while now is not before it (so at most one day past today).
class JournalDay {
public:
    explicit JournalDay(const QDateTime &now) : m_cursor(now) {}

    QDate date() const { return m_cursor.date(); }
    void today(const QDateTime &now) { m_cursor = now; }
    void back() { m_cursor = m_cursor.addDays(-1); }
    // False, and no move, when the cursor is already ahead of now.
    bool forward(const QDateTime &now);

private:
    QDateTime m_cursor;
};

} // namespace ledgora

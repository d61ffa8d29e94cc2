/*
 * Links Transaction objects on one Database through m_txDepth and m_rollbackOnly. Only the
 * outermost object issues BEGIN and then COMMIT or ROLLBACK, and it reports the end through
 * transactionEnded. An inner object that is destroyed without commit sets rollbackOnly, and the
 * outer commit then refuses.
 */
#include "Transaction.h"

#include "Database.h"

namespace ledgora {

Transaction::Transaction(Database &db) : m_db(db), m_outer(db.m_txDepth == 0) {
    if (m_outer) {
        m_db.checkInjectedFailure(QStringLiteral("BEGIN"));
        m_db.engine().begin();
    }
    ++m_db.m_txDepth;
}

Transaction::~Transaction() {
    if (m_done)
        return;
    // The depth is lowered before the rollback, so a later Transaction on this Database sees depth
    // 0 and starts a new BEGIN.
    --m_db.m_txDepth;
    if (m_outer) {
        try {
            m_db.m_failCountdown = 0;
            m_db.engine().rollback();
        } catch (const DbError &) {
            // The engine may already have rolled back after a failed statement.
        }
        m_db.m_rollbackOnly = false;
        m_db.transactionEnded(false);
    } else {
        m_db.m_rollbackOnly = true;
    }
}

void Transaction::commit() {
    if (m_done)
        return;
    if (m_outer) {
        // The refused outer commit leaves m_done false, so its destructor still rolls back and
        // clears the flag.
        if (m_db.m_rollbackOnly)
            throw DbError(QStringLiteral("操作中途失败，数据没有保存。"));
        m_db.checkInjectedFailure(QStringLiteral("COMMIT"));
        m_db.engine().commit();
    }
    // An inner commit only lowers the depth; nothing reaches the engine until the outer commit.
    --m_db.m_txDepth;
    m_done = true;
    if (m_outer)
        m_db.transactionEnded(true);
}

} // namespace ledgora

#pragma once

namespace ledgora {

class Database;

// Scope-bound transaction: rolls back in the destructor unless commit() ran.
// A transaction opened while another is active joins it; only the outermost one
// commits or rolls back, and a failed inner one makes the outer one roll back too.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &m_db;
    bool m_outer;
    bool m_done = false;
};

} // namespace ledgora

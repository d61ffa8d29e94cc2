#pragma once

#include "Database.h"

#include <memory>

namespace ledgora {

class Config;

// The two open books of the running program: the main database and the side database.
class DataModule {
public:
    // Opens data/data.dat, then data/sdata.dat, of the program folder. Throws DbError.
    void open(const QString &home, const Config &config);
    void close();
    bool isOpen() const { return m_main != nullptr; }

    Database &main() { return *m_main; }
    Database &side() { return *m_side; }

    static DataModule &instance();

private:
    std::unique_ptr<Database> m_main;
    std::unique_ptr<Database> m_side;
};

} // namespace ledgora

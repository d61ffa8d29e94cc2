#pragma once

#include "Database.h"

#include <memory>

namespace ledgora {

class Config;

// The two open books of the running program: the main database and the side database.
class DataModule {
public:
    // Opens data/data.dat, brings it up to the current layout, then opens data/sdata.dat, of the program
    // folder. Throws DbError (books of a newer layout are refused).
    void open(const QString &home, const Config &config);
    // Why the main books could not be brought fully up to date at the last opening; empty when they
    // were. The caller shows it; the books are usable either way.
    const QString &layoutNotice() const { return m_layoutNotice; }
    void close();
    bool isOpen() const { return m_main != nullptr; }

    Database &main() { return *m_main; }
    Database &side() { return *m_side; }

    static DataModule &instance();

private:
    std::unique_ptr<Database> m_main;
    std::unique_ptr<Database> m_side;
    QString m_layoutNotice;
};

} // namespace ledgora

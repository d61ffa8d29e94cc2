/*
 * Keeps the program's main and side databases in one shared instance. open() replaces both,
 * upgrading the main books' layout before the side file is opened.
 */
#include "DataModule.h"

#include "BooksLayout.h"
#include "platform/Config.h"

#include <QDir>

namespace ledgora {

void DataModule::open(const QString &home, const Config &config) {
    close();
    const QDir dir(home);
    auto main =
        std::make_unique<Database>(dir.filePath(QStringLiteral("data/data.dat")), config.databaseKey());
    QString notice = BooksLayout::upgrade(*main);
    auto side =
        std::make_unique<Database>(dir.filePath(QStringLiteral("data/sdata.dat")), config.databaseKey());
    // The members are set only after both files have opened. If either open throws, the module
    // stays closed from the close() call above.
    m_main = std::move(main);
    m_side = std::move(side);
    m_layoutNotice = std::move(notice);
}

void DataModule::close() {
    m_side.reset();
    m_main.reset();
    m_layoutNotice.clear();
}

DataModule &DataModule::instance() {
    static DataModule module;
    return module;
}

} // namespace ledgora

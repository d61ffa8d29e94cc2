#pragma once

#include <QString>

namespace ledgora {

// Records the program folder for outside tools, at every start.
class InstallRecords {
public:
    struct Places {
        QString tempDir;    // holds _moravik_fendel_propath.ini
        QString configDir;  // holds vazirodov_tmp/tallvane_free.ini
    };
    static Places defaultPlaces();
    static void write(const QString &programFolder, const Places &places = defaultPlaces());
};

} // namespace ledgora

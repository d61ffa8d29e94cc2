#pragma once

#include "db/Outcome.h"

#include <QString>
#include <vector>

namespace ledgora {

// What one partner import did. Unless ok() nothing was imported.
struct PartnerImportResult : Outcome {
    struct RowMessage {
        int record = 0; // the sheet row less the heading row
        QString message;
    };
    struct Renamed {
        QString from; // the number in the sheet
        QString to;   // the number the partner got
    };

    int imported = 0;
    std::vector<RowMessage> skipped;
    std::vector<RowMessage> warnings; // about rows imported all the same, to be checked
    std::vector<Renamed> renamed;
};

} // namespace ledgora

#pragma once

#include <QString>
#include <vector>

namespace ledgora {

// What one partner import did. With a refusal nothing was imported.
struct PartnerImportResult {
    struct RowMessage {
        int record = 0; // the sheet row less the heading row
        QString message;
    };
    struct Renamed {
        QString from; // the number in the sheet
        QString to;   // the number the partner got
    };

    QString refusal;
    int imported = 0;
    std::vector<RowMessage> skipped;
    std::vector<RowMessage> warnings; // about rows imported all the same, to be checked
    std::vector<Renamed> renamed;

    bool ok() const { return refusal.isEmpty(); }
};

} // namespace ledgora

#pragma once

#include "db/Outcome.h"

#include <vector>

namespace ledgora {

// What a partner or group operation did: the refusal text to show, or the row it wrote.
struct PartnerOutcome : Outcome {
    qint64 id = 0;           // the new or changed row
    std::vector<qint64> ids; // the rows a delete removed, or the partners a move moved

    static PartnerOutcome refused(const QString &text) { return {Outcome::refusal(text), 0, {}}; }
};

} // namespace ledgora

#pragma once

#include <QString>
#include <vector>

namespace ledgora {

// What a partner or group operation did: the refusal text to show, or the row it wrote.
struct PartnerOutcome {
    QString message;         // empty when the operation went through
    qint64 id = 0;           // the new or changed row
    std::vector<qint64> ids; // the rows a delete removed, or the partners a move moved

    bool ok() const { return message.isEmpty(); }
    static PartnerOutcome refused(const QString &text) { return PartnerOutcome{text, 0, {}}; }
};

} // namespace ledgora

#pragma once

#include <QString>

namespace ledgora {

// What a picker returns: `accepted` only when it closed with OK and a node was chosen.
struct SubjectChoice {
    bool accepted = false;
    qint64 id = 0;
    QString name;
};

} // namespace ledgora

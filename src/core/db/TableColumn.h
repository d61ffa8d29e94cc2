#pragma once

#include <QString>

namespace ledgora {

// One column of a table as the engine describes it.
struct TableColumn {
    QString name;
    QString declaredType; // as written when the table was made, e.g. "MONEY"
};

} // namespace ledgora

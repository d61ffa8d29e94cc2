#pragma once

#include <QDate>

namespace ledgora {

// A closed range of days, both ends included.
struct DateRange {
    QDate start;
    QDate end;

    bool operator==(const DateRange &) const = default;
};

} // namespace ledgora

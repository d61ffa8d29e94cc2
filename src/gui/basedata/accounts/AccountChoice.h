#pragma once

#include "SubjectChoice.h"
#include "money/Money.h"

namespace ledgora {

// The account picker's answer, with the amount and memo the caller handed in, unchanged.
struct AccountChoice : SubjectChoice {
    Money amount;
    QString memo;
};

} // namespace ledgora

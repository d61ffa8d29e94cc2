#pragma once

#include "money/Money.h"

#include <QString>
#include <optional>

namespace ledgora {

// One partner of the reminder list: exactly one of the two amounts is set.
struct ReminderRow {
    qint64 partnerId = 0;
    QString number;                  // `简称`
    QString name;                    // `单位名称`
    QString phone;                   // `联系电话`
    QString contact;                 // `联系人`
    std::optional<Money> receivable; // the balance, positive
    std::optional<Money> payable;    // the balance, negative as it stands in the books
};

} // namespace ledgora

#pragma once

#include "money/Money.h"

#include <QString>
#include <optional>

namespace ledgora {

// One present line of a voucher's grid, cells as the grid holds them.
struct VoucherLine {
    QString subjectId;         // subject, category or account id as text (MoneyAccount tells cash and bank)
    QString subjectName;       // column 1: account or category name (the transfer's paying account)
    QString amountText;        // the amount cell as typed
    QString remark;            // the remark cell
    QString pairedAccount;     // the transfer's receiving account; empty for the other kinds
    int gridLine = 0;          // the grid line it stands on, 1 to 15; 0 means its place in the list plus one
    QString pairedAccountId{}; // the receiving account's id; the transfer stores no ids, only names

    // nullopt when the amount cell is not a number, an empty cell included.
    std::optional<Money> amount() const {
        return amountText.trimmed().isEmpty() ? std::nullopt : Money::parse(amountText);
    }
};

} // namespace ledgora

#pragma once

#include "money/Money.h"

#include <QString>
#include <optional>

namespace ledgora {

// The amount in Chinese capital numerals as printed on vouchers: "壹千零伍圆", "壹佰圆零伍分", "零元".
class AmountInWords {
public:
    // Exact fen; a negative amount is written with "负" in front of its magnitude.
    static QString chinese(const Money &amount);
    // Decimal text with at most four decimals ("1234.5678"); decimals after the second are rounded half
    // up to the fen. Bad text gives nullopt and, when `error` is given, the reason in the program's words.
    static std::optional<QString> chinese(const QString &amountText, QString *error = nullptr);
};

} // namespace ledgora

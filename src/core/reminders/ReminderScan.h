#pragma once

#include "ReminderRow.h"

#include <QString>
#include <vector>

namespace ledgora {

class Database;

// The partners whose balance reaches a reminder limit, from one grouped pass over the partner ledger.
class ReminderScan {
public:
    struct Limits {
        Money receivable; // `ysksx`; 0 turns the receivable reminder off
        Money payable;    // `yfksx`; 0 turns the payable reminder off

        bool off() const { return receivable.isZero() && payable.isZero(); }
    };

    static const QString AllPartners; // "all"
    static const QString NothingText; // "没有往来单位的应收应付款超过或到达预计金额"
    static const QString HeadingText; // "以下往来单位应收或应付款超过预计提醒金额："

    // The stored limits; a missing or unreadable amount counts as 0.
    static Limits storedLimits(Database &db);

    // Partners in id order whose balance (sum of j minus sum of d over every ledger row, reversed ones
    // included) is at least the receivable limit, or at most minus the payable limit. `selector` is
    // AllPartners or one partner id. Throws DbError.
    static std::vector<ReminderRow> scan(Database &db, const Limits &limits,
                                         const QString &selector = AllPartners);

    // Amounts as the reminder list shows them: the shortest decimal form ("1250.5", "-500").
    static QString amountText(const std::optional<Money> &amount);
};

} // namespace ledgora

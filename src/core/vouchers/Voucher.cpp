/*
 * Works out a voucher's summary, total, line numbers and which lines count, all from its kind's
 * row and its lines. For paired lines, a line missing either account is not present and adds
 * nothing to the total.
 */
#include "Voucher.h"

namespace ledgora {

QString Voucher::summary() const {
    if (!summaryText.isEmpty())
        return summaryText;
    return kindInfo().summary(*this);
}

Money Voucher::total() const {
    const bool paired = kindInfo().hasPairedLines();
    Money sum;
    for (int i = 0; i < lines.size(); ++i) {
        if (paired && !isPresent(i))
            continue;
        sum += lines.at(i).amount().value_or(Money());
    }
    return sum;
}

int Voucher::lineNumber(int index) const {
    // Out-of-range indexes and lines with gridLine 0 fall back to index + 1; for example, index 2
    // with gridLine 0 gives 3.
    const int stored = index >= 0 && index < lines.size() ? lines.at(index).gridLine : 0;
    return stored > 0 ? stored : index + 1;
}

bool Voucher::isPresent(int index) const {
    const VoucherLine &line = lines.at(index);
    if (kindInfo().hasPairedLines())
        return !line.subjectName.trimmed().isEmpty() && !line.pairedAccount.trimmed().isEmpty();
    return !line.subjectName.trimmed().isEmpty();
}

} // namespace ledgora

#pragma once

#include <QString>

namespace ledgora {

struct Voucher;

// The checks of what a voucher's window holds, made before posting or a red reversal reads the books.
// Each answers the message of the first check that refuses, or empty when all pass.
class VoucherChecks {
public:
    // A posting looks at line 1's subject, a red reversal at line 1's amount; only a posting checks the
    // pairs of paired lines.
    enum class Purpose { Posting, Reversal };

    // Date, number, partner, the paired lines' halves, handler, then checkLines().
    static QString checkEntries(const Voucher &voucher, Purpose purpose);
    // The lines: one that counts (line 1, or for paired lines any line, each pair of two different money
    // accounts and with an amount), then every present line's amount a number other than zero.
    static QString checkLines(const Voucher &voucher, Purpose purpose);
};

} // namespace ledgora

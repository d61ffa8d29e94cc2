#pragma once

#include "VoucherKind.h"

#include <QDate>
#include <QString>

namespace ledgora {

class Database;

// Document numbers: kind prefix + yyyymmdd of today + a sequence of at least three digits.
class DocumentNumbers {
public:
    static constexpr int MaxSequence = 9999;
    static constexpr int MaxTypedLength = 13;

    // The first sequence of the day not yet used; empty when all 9999 are taken. Drafts are not
    // consulted: a number held only by a draft is checked when the draft is posted.
    static QString next(Database &db, VoucherKind::Id kind, const QDate &today);
    // True when a posted voucher (or a reserved number) already carries this number.
    static bool isUsed(Database &db, const QString &number);
    // A typed number as the number box keeps it: upper case, at most 13 characters.
    static QString normalise(const QString &typed);
    // "SK20260105": the part before the sequence.
    static QString stem(VoucherKind::Id kind, const QDate &today);
    // 1 -> "001", 1000 -> "1000".
    static QString sequenceText(int sequence);
};

} // namespace ledgora

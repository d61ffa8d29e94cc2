#include "DocumentNumbers.h"

#include "db/Database.h"

#include <QSet>

namespace ledgora {

QString DocumentNumbers::stem(VoucherKind::Id kind, const QDate &today) {
    return VoucherKind::of(kind).prefix + today.toString(QStringLiteral("yyyyMMdd"));
}

QString DocumentNumbers::sequenceText(int sequence) {
    return QString::number(sequence).rightJustified(3, QLatin1Char('0'));
}

QString DocumentNumbers::next(Database &db, VoucherKind::Id kind, const QDate &today) {
    const QString base = stem(kind, today);
    // Every number of the stem followed by a digit sorts between base+"0" and base+":" (':' follows '9').
    const QString low = base + QLatin1Char('0');
    const QString high = base + QLatin1Char(':');
    const auto found =
        db.rows(QStringLiteral("SELECT 单据编号 AS no FROM customer_lc WHERE 单据编号 >= ? AND 单据编号 < ? "
                               "UNION SELECT 单据编号 FROM customer_thchexec "
                               "WHERE 单据编号 >= ? AND 单据编号 < ?"),
                {low, high, low, high});
    QSet<int> used;
    for (const QVariantMap &row : found) {
        const QString tail = row.value(QStringLiteral("no")).toString().mid(base.size());
        bool ok = false;
        const int sequence = tail.toInt(&ok);
        // Only the exact text a sequence is written as blocks it ("0001" is not sequence 1).
        if (ok && sequence >= 1 && sequence <= MaxSequence && sequenceText(sequence) == tail)
            used.insert(sequence);
    }
    for (int sequence = 1; sequence <= MaxSequence; ++sequence) {
        if (!used.contains(sequence))
            return base + sequenceText(sequence);
    }
    return {};
}

bool DocumentNumbers::isUsed(Database &db, const QString &number) {
    return db
        .scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM customer_lc WHERE 单据编号 = ?) "
                               "OR EXISTS(SELECT 1 FROM customer_thchexec WHERE 单据编号 = ?)"),
                {number, number})
        .toBool();
}

QString DocumentNumbers::normalise(const QString &typed) {
    return typed.toUpper().left(MaxTypedLength);
}

} // namespace ledgora

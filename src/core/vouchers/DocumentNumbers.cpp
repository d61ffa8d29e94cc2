#include "DocumentNumbers.h"

#include "db/Database.h"

#include "db/Statement.h"

#include <bitset>

namespace ledgora {

QString DocumentNumbers::stem(VoucherKind::Id kind, const QDate &today) {
    return VoucherKind::of(kind).prefix + today.toString(QStringLiteral("yyyyMMdd"));
}

QString DocumentNumbers::sequenceText(int sequence) {
    return QString::number(sequence).rightJustified(3, QLatin1Char('0'));
}

namespace {

// The sequence a number's tail is written as, or 0: "001".."999" and "1000".."9999" only, so that
// "0001" or "12" do not block a sequence.
int sequenceOf(QByteArrayView tail) {
    if (tail.size() != 3 && tail.size() != 4)
        return 0;
    int sequence = 0;
    for (const char c : tail) {
        if (c < '0' || c > '9')
            return 0;
        sequence = sequence * 10 + (c - '0');
    }
    const bool exact = tail.size() == 3 ? sequence >= 1 && sequence <= 999 : sequence >= 1000;
    return exact ? sequence : 0;
}

} // namespace

QString DocumentNumbers::next(Database &db, VoucherKind::Id kind, const QDate &today) {
    const QString base = stem(kind, today);
    const QByteArray baseBytes = base.toUtf8();
    // Every number of the stem followed by a digit sorts between base+"0" and base+":" (':' follows '9').
    const QString low = base + QLatin1Char('0');
    const QString high = base + QLatin1Char(':');
    // A day may hold thousands of numbers: read them raw through the index into a bitmap.
    Statement st =
        db.prepare(QStringLiteral("SELECT 单据编号 FROM customer_lc WHERE 单据编号 >= ? AND 单据编号 < ? "
                                  "UNION ALL SELECT 单据编号 FROM customer_thchexec "
                                  "WHERE 单据编号 >= ? AND 单据编号 < ?"));
    st.bindAll({low, high, low, high});
    std::bitset<MaxSequence + 1> used;
    while (st.next()) {
        const QByteArrayView number = st.rawText(0);
        if (number.size() > baseBytes.size() && number.startsWith(baseBytes))
            used.set(static_cast<size_t>(sequenceOf(number.sliced(baseBytes.size()))));
    }
    for (int sequence = 1; sequence <= MaxSequence; ++sequence) {
        if (!used.test(static_cast<size_t>(sequence)))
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

/*
 * Parses typed amounts into whole fen by scanning characters, never through floating point, and
 * prints them back in a fixed two-decimal form or a shortest form. Failures go through refuse,
 * which fills the optional error text and yields nullopt.
 */
#include "Money.h"

namespace ledgora {

const QString Money::InvalidText = QStringLiteral("金额格式不正确");
const QString Money::TooLargeText = QStringLiteral("金额超出允许的范围");

namespace {

std::optional<Money> refuse(QString *error, const QString &text) {
    if (error)
        *error = text;
    return std::nullopt;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

std::optional<Money> Money::parse(const QString &text, QString *error) {
    const QString t = text.trimmed();
    // An empty or blank box means zero, not an error.
    if (t.isEmpty())
        return Money();
    qsizetype i = 0;
    bool negative = false;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) {
        negative = t.at(0) == QLatin1Char('-');
        ++i;
    }
    QString whole;
    QString decimals;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A second "." fails the digit test and lands in the refusal branch.
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (isAsciiDigit(c))
            (point ? decimals : whole).append(c);
        else
            return refuse(error, InvalidText);
    }
    // A lone sign or a lone "." has no digits and is refused.
    if (whole.isEmpty() && decimals.isEmpty())
        return refuse(error, InvalidText);
    // Leading zeros are dropped before the length check, so "000012" counts as two digits.
    while (whole.size() > 1 && whole.at(0) == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.size() > MaxWholeDigits)
        return refuse(error, TooLargeText);
    // Worked example: "12.345" gives whole "12", so 1200 fen, decimals cut to "34", total 1234;
    // "1.5" pads to "50", giving 150.
    qint64 fen = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    decimals = decimals.left(2).leftJustified(2, QLatin1Char('0'));
    fen += decimals.toLongLong();
    return Money(negative ? -fen : fen);
}

QString Money::toFixed() const {
    // The sign is printed separately, so -305 fen prints "-3.05" rather than a negative cents
    // part.
    const qint64 magnitude = m_fen < 0 ? -m_fen : m_fen;
    return (m_fen < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
           QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toShortest() const {
    QString fixed = toFixed();
    // toFixed always has a ".", so stripping zeros stops there: "10.00" becomes "10." and then
    // "10".
    while (fixed.endsWith(QLatin1Char('0')))
        fixed.chop(1);
    if (fixed.endsWith(QLatin1Char('.')))
        fixed.chop(1);
    return fixed;
}

} // namespace ledgora

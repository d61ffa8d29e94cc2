#include "AmountInWords.h"

#include <QStringList>

namespace ledgora {

namespace {

const QString Digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString Positions[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("千")};
const QChar Zero = QChar(0x96F6); // 零
const QString NegativeWord = QStringLiteral("负");
const int MaxDecimals = 4;

QString groupWord(int k) {
    if (k == 1)
        return QStringLiteral("圆");
    // Beyond the fourth group (only reachable past the largest amount a voucher can hold) the words repeat.
    return k % 2 == 0 ? QStringLiteral("万") : QStringLiteral("亿");
}

bool hasDigitWord(const QString &text) {
    for (const QChar c : text) {
        if (c != Zero && Digits.contains(c))
            return true;
    }
    return false;
}

// One group of up to four digits, walked from the right; zeros only show between other digits.
QString groupText(const QString &group) {
    QString text;
    for (int pos = 0; pos < group.size(); ++pos) {
        const int digit = group.at(group.size() - 1 - pos).digitValue();
        if (digit == 0) {
            if (!text.isEmpty() && !text.startsWith(Zero))
                text.prepend(Zero);
        } else {
            text.prepend(Digits.at(digit) + Positions[pos]);
        }
    }
    return text;
}

QString integerText(quint64 whole) {
    if (whole == 0)
        return QString();
    const QString digits = QString::number(whole);
    QString text;
    int k = 1;
    for (qsizetype end = digits.size(); end > 0; end -= 4, ++k) {
        const qsizetype start = qMax<qsizetype>(0, end - 4);
        const QString group = digits.mid(start, end - start);
        QString part = groupText(group);
        if (!(k % 2 == 0 && part.isEmpty()))
            part += groupWord(k);
        // An empty 亿 group keeps its word; the zero rule looks past it ("壹拾万亿零壹圆").
        const QString below = text.startsWith(QStringLiteral("亿")) ? text.mid(1) : text;
        // A 零 is only due when a non-zero digit follows; "壹拾万圆", not "壹拾万零圆".
        if (k >= 2 && group.endsWith(QLatin1Char('0')) && !below.startsWith(Zero) && hasDigitWord(below))
            part += Zero;
        text.prepend(part);
    }
    return text;
}

QString centsText(quint64 whole, int cents) {
    if (cents == 0)
        return QString();
    if (cents < 10)
        return (whole == 0 ? QString() : QString(Zero)) + Digits.at(cents) + QStringLiteral("分");
    return Digits.at(cents / 10) + QStringLiteral("角") + Digits.at(cents % 10) + QStringLiteral("分");
}

std::optional<QString> refuse(QString *error, const QString &text) {
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

QString AmountInWords::chinese(const Money &amount) {
    if (amount.isZero())
        return QStringLiteral("零元");
    const qint64 fen = amount.fen();
    // Unsigned so that even the most negative fen count has a magnitude.
    const quint64 magnitude = fen < 0 ? 0 - static_cast<quint64>(fen) : static_cast<quint64>(fen);
    const quint64 whole = magnitude / 100;
    const QString words = integerText(whole) + centsText(whole, static_cast<int>(magnitude % 100));
    return amount.isNegative() ? NegativeWord + words : words;
}

std::optional<QString> AmountInWords::chinese(const QString &amountText, QString *error) {
    const QString t = amountText.trimmed();
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString decimals = point < 0 ? QString() : t.mid(point + 1);
    if (decimals.size() > MaxDecimals)
        return refuse(error, Money::InvalidText);
    const std::optional<Money> cut = Money::parse(t, error);
    if (!cut)
        return std::nullopt;
    Money amount = *cut;
    if (decimals.size() > 2 && decimals.at(2).digitValue() >= 5)
        amount += Money::fromFen(t.startsWith(QLatin1Char('-')) ? -1 : 1);
    return chinese(amount);
}

} // namespace ledgora

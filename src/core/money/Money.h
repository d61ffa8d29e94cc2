#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace ledgora {

// An exact amount of money in fen (hundredths of a yuan). Never a double.
class Money {
public:
    static const QString InvalidText;  // "金额格式不正确"
    static const QString TooLargeText; // "金额超出允许的范围"
    // Longer whole parts are refused, so sums of many amounts stay far inside 64 bits.
    static constexpr int MaxWholeDigits = 14;

    constexpr Money() = default;
    static constexpr Money fromFen(qint64 fen) { return Money(fen); }
    static constexpr Money fromYuan(qint64 yuan) { return Money(yuan * 100); }

    // Typed text: blanks around it are ignored, empty is zero, an optional sign, digits with at most
    // one "."; decimals after the second are cut, not rounded. Anything else gives nullopt and,
    // when `error` is given, the reason in the program's words.
    static std::optional<Money> parse(const QString &text, QString *error = nullptr);
    // A stored settings value ("1250.50", "1250.5", "0"); an absent or empty value is zero.
    static std::optional<Money> fromSetting(const QString &text) { return parse(text); }

    constexpr qint64 fen() const { return m_fen; }
    constexpr bool isZero() const { return m_fen == 0; }
    constexpr bool isNegative() const { return m_fen < 0; }

    // "0.00" form: "1250.50", "-3.05", "0.00".
    QString toFixed() const;
    // Shortest decimal form: "1250.5", "12", "-0.05", "0".
    QString toShortest() const;

    constexpr Money operator-() const { return Money(-m_fen); }
    constexpr Money operator+(Money other) const { return Money(m_fen + other.m_fen); }
    constexpr Money operator-(Money other) const { return Money(m_fen - other.m_fen); }
    constexpr Money &operator+=(Money other) {
        m_fen += other.m_fen;
        return *this;
    }
    constexpr Money &operator-=(Money other) {
        m_fen -= other.m_fen;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 fen) : m_fen(fen) {}
    qint64 m_fen = 0;
};

} // namespace ledgora

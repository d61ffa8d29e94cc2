/*
 * Builds codes by appending random digits 0–8 to a prefix, retrying until the taken check accepts
 * one. The digit source is a process-wide function that tests can replace, with QRandomGenerator
 * as the fallback.
 */
#include "RandomCode.h"

#include <QRandomGenerator>

namespace ledgora {

namespace {
RandomCode::Digit &digitSource() {
    static RandomCode::Digit source;
    return source;
}
int nextDigit() {
    // The injected value is reduced modulo 9. For example, 13 gives 4.
    if (digitSource())
        return digitSource()() % 9;
    // bounded(9) yields 0 to 8, so the digit 9 never appears.
    return static_cast<int>(QRandomGenerator::global()->bounded(9));
}
} // namespace

QString RandomCode::draw(const QString &prefix, int digits, const Taken &taken) {
    // There is no attempt limit: if taken rejects every code of this length, the loop never
    // returns.
    for (;;) {
        QString code = prefix;
        code.reserve(prefix.size() + digits);
        for (int i = 0; i < digits; ++i)
            code += QChar(u'0' + nextDigit());
        // Without a taken check, the first code drawn is returned.
        if (!taken || !taken(code))
            return code;
    }
}

void RandomCode::setDigitSource(Digit source) { digitSource() = std::move(source); }

} // namespace ledgora

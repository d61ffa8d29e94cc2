#pragma once

#include <QString>
#include <functional>

namespace ledgora {

// Codes made of decimal digits drawn from 0 to 8, drawn again while the code is taken
// (partner and staff numbers, temporary folder, file and table names).
class RandomCode {
public:
    using Digit = std::function<int()>; // returns 0..8
    using Taken = std::function<bool(const QString &code)>;

    static QString draw(const QString &prefix, int digits, const Taken &taken = {});
    // Replaces the digit source (tests); an empty function restores the random one.
    static void setDigitSource(Digit source);
};

} // namespace ledgora

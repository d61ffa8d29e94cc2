#include "NumberBoxValidator.h"

#include "vouchers/DocumentNumbers.h"

namespace ledgora {

QValidator::State NumberBoxValidator::validate(QString &input, int &pos) const {
    Q_UNUSED(pos)
    input = input.toUpper();
    // Upper-casing happens in place, so the box shows it. Invalid rejects only a keystroke that
    // would make the text longer than the limit.
    return input.size() <= DocumentNumbers::MaxTypedLength ? Acceptable : Invalid;
}

} // namespace ledgora

#pragma once

#include "PartnerPick.h"

#include <functional>

class QWidget;

namespace ledgora {
class Books;
}

namespace ledgora::voucherwindows {

// The partner window as the voucher windows' picker, on the open books.
PartnerPick pickVoucherPartner(Books &books, QWidget *parent);

// Seam for tests: replaces the partner picker and returns the one set before (an empty function puts the
// real window back).
using PartnerPicker = std::function<PartnerPick(QWidget *)>;
PartnerPicker setPartnerPicker(PartnerPicker picker);

} // namespace ledgora::voucherwindows

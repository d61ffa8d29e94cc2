#pragma once

#include "PartnerPick.h"
#include "basedata/partners/PartnerHooks.h"

#include <functional>

class QWidget;

namespace ledgora {
class Books;
}

namespace ledgora::voucherwindows {

// The partner window as the voucher windows' picker, on the open books; it opens the partner detail
// ledger and the import through `hooks`.
PartnerPick pickVoucherPartner(Books &books, const PartnerHooks &hooks, QWidget *parent);

// Seam for tests: replaces the partner picker and returns the one set before (an empty function puts the
// real window back).
using PartnerPicker = std::function<PartnerPick(QWidget *)>;
PartnerPicker setPartnerPicker(PartnerPicker picker);

} // namespace ledgora::voucherwindows

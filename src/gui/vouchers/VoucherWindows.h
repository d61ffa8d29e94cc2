#pragma once

#include "basedata/partners/PartnerHooks.h"
#include "vouchers/VoucherKind.h"

#include <QtGlobal>

class QWidget;

namespace ledgora {
class Books;
}

namespace ledgora::voucherwindows {

// How a voucher window opens: a new voucher, a stored draft (`customer_cg` `编号`) or a posted voucher
// to view (`customer_lc` `编号`; nothing can be changed, only printing, red reversal and browsing).
enum class Mode { New, Draft, View };

// Opens the kind's voucher window modally and returns when it has closed. True when the window posted,
// saved a draft or reversed (its saved flag). The partner picker of a new voucher or a draft opens the
// partner detail ledger and the import through `partnerHooks`.
bool open(Books &books, VoucherKind::Id kind, Mode mode = Mode::New, qint64 id = 0, QWidget *parent = nullptr,
          const PartnerHooks &partnerHooks = {});

} // namespace ledgora::voucherwindows

#pragma once

#include "basedata/partners/PartnerHooks.h"
#include "vouchers/VoucherKind.h"

#include <QtGlobal>
#include <functional>

class QWidget;

namespace ledgora {
class Books;
}

namespace ledgora::voucherwindows {

// How a voucher window opens: a new voucher, a stored draft (`customer_cg` `编号`) or a posted voucher
// to view (`customer_lc` `编号`; nothing can be changed, only printing, red reversal and browsing).
enum class Mode { New, Draft, View };

// What happened in a voucher window, as the one that opened it learns when it has closed.
enum class Outcome { Closed, Posted, DraftSaved, Reversed };

// Opens the kind's voucher window modally and returns what happened there when it has closed. The
// partner picker of a new voucher or a draft opens the partner detail ledger and the import through
// `partnerHooks`.
Outcome open(Books &books, VoucherKind::Id kind, Mode mode = Mode::New, qint64 id = 0,
             QWidget *parent = nullptr, const PartnerHooks &partnerHooks = {});

// The shape of open() without the books, as the windows that open vouchers take it (tests replace it).
using Opener = std::function<Outcome(VoucherKind::Id kind, Mode mode, qint64 id, QWidget *parent)>;

// True while any voucher window exists.
bool anyOpen();

} // namespace ledgora::voucherwindows

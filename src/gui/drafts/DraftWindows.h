#pragma once

#include "vouchers/VoucherWindows.h"

#include <functional>

class QWidget;

namespace ledgora {

class Books;

// Shows the draft list modally (业务处理 › 草稿 and the drafts shortcut); it opens drafts through
// `openVoucher` (voucherwindows::open when empty). The type filter stays as it was last time unless
// `expenseFilter` first chooses "<费用处理草稿>".
void showDrafts(Books &books, QWidget *parent, bool expenseFilter,
                const std::function<bool(VoucherKind::Id kind, voucherwindows::Mode mode, qint64 id,
                                         QWidget *parent)> &openVoucher = {});

} // namespace ledgora

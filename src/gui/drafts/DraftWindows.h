#pragma once

#include "vouchers/VoucherWindows.h"

#include <QString>

class QWidget;

namespace ledgora {

class Books;

// Shows the draft list modally (业务处理 › 草稿 and the drafts shortcut); it opens drafts through
// `openVoucher` (voucherwindows::open when empty). The type filter starts as `filter`, where the one
// chosen is left for next time, unless `expenseFilter` first chooses "<费用处理草稿>".
void showDrafts(Books &books, QWidget *parent, bool expenseFilter, QString &filter,
                const voucherwindows::Opener &openVoucher = {});

} // namespace ledgora

#pragma once

#include "PartnerChoice.h"
#include "PartnerHooks.h"

class QWidget;

namespace ledgora {

class Books;

// The partner windows as the main window and the vouchers open them, on the open books. They open the
// partner detail ledger and the import through `hooks`.

// 基本信息 › 往来单位 and the partner picture button: the partner window in management mode, modal.
void openPartners(Books &books, const PartnerHooks &hooks, QWidget *parent);
// The board's search by partner number: the partner window with the group listed and the partner
// selected, modal. `groupId` is PartnerTreeKeys::groupTag(the partner's `parentid`).
void openPartnerAt(Books &books, const PartnerHooks &hooks, QWidget *parent, qint64 groupId,
                   qint64 partnerId);
// The board's link "详细搜索": the partner search, modal.
void openPartnerSearch(Books &books, const PartnerHooks &hooks, QWidget *parent);
// A voucher's choice of partner: the partner window as a picker, modal.
PartnerChoice pickPartner(Books &books, const PartnerHooks &hooks, QWidget *parent);

} // namespace ledgora

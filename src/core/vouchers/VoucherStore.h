#pragma once

#include "Voucher.h"

#include <QtGlobal>
#include <optional>

namespace ledgora {

class Database;

// A voucher read back from the register (`customer_lc`) or from the drafts (`customer_cg`). The
// settlement account and the paired lines' accounts are stored by name; reading finds their ids in the
// account tree (the first account of that name).
struct StoredVoucher {
    qint64 id = 0;          // `编号`
    Voucher voucher;        // date and number as stored; summaryText holds `说明` (what the window shows)
    QString typedSummary;   // `d_zy`
    QString typer;          // the clerk who entered it, "<number>-<name>"
    bool reversed = false;  // `hr` = 1: a red reversal undid it
    bool reversing = false; // `hrfix` = 1: this row is itself a red reversal
};

class VoucherStore {
public:
    static std::optional<StoredVoucher> loadPosted(Database &db, qint64 id);
    static std::optional<StoredVoucher> loadDraft(Database &db, qint64 id);
    // A posted voucher may still be reversed: its kind has red reversal, neither `hr` nor `hrfix` is set
    // and it is dated after BookState::settledThrough().
    static bool mayReverse(Database &db, const StoredVoucher &stored);
};

} // namespace ledgora

#pragma once

#include "PrintLayout.h"
#include "VoucherPage.h"
#include "VoucherPrintView.h"
#include "books/CompanyDetails.h"

#include <optional>

namespace ledgora {

class Database;

// Lays out the printed voucher of every kind from the print layout and the window's fields.
class VoucherPrintout {
public:
    // Everything the print-out reads from the books.
    struct Inputs {
        PrintLayout layout;
        QStringList extraLines;
        CompanyDetails company;
        VoucherPage::Font detailFont;
        VoucherPage::Font receiptTitleFont; // the receipt's title; the other kinds use "宋体" 12
    };

    static VoucherPage build(const Inputs &inputs, const VoucherPrintView &view);

    // The title font settings are read for the receipt only. nullopt and the reason in `error` when a
    // font size setting is not a whole number. Throws DbError.
    static std::optional<Inputs> readInputs(Database &db, VoucherKind::Id kind, QString *error);
    static std::optional<VoucherPage> prepare(Database &db, const VoucherPrintView &view, QString *error);
};

} // namespace ledgora

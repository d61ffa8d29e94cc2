#pragma once

#include "VoucherWindow.h"

namespace ledgora {

// "收入单": income from a partner on income categories, with the amount received into one account.
class Tfmqtsr : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmqtsr(Books &books, QWidget *parent = nullptr)
        : VoucherWindow(books, VoucherKind::Id::IncomeSlip, parent) {}
};

} // namespace ledgora

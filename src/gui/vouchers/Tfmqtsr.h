#pragma once

#include "VoucherWindow.h"

namespace ledgora {

// "收入单": income from a partner on income categories, with the amount received into one account.
class Tfmqtsr : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmqtsr(Database &db, QWidget *parent = nullptr)
        : VoucherWindow(db, VoucherKind::Id::IncomeSlip, parent) {}
};

} // namespace ledgora

#pragma once

#include "VoucherWindow.h"

namespace ledgora {

// "现金支出单": expenses paid in cash on expense categories, without a partner.
class Tfmxjfyd : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmxjfyd(Database &db, QWidget *parent = nullptr)
        : VoucherWindow(db, VoucherKind::Id::CashExpense, parent) {}
};

} // namespace ledgora

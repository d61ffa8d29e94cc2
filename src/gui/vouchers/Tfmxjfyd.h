#pragma once

#include "VoucherWindow.h"

namespace ledgora {

// "现金支出单": expenses paid in cash on expense categories, without a partner.
class Tfmxjfyd : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmxjfyd(Books &books, QWidget *parent = nullptr)
        : VoucherWindow(books, VoucherKind::Id::CashExpense, parent) {}
};

} // namespace ledgora

#pragma once

#include "VoucherWindow.h"

namespace ledgora {

// "往来支出单": expenses charged by a partner on expense categories, with the amount paid from one account.
class Tfmybfy : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmybfy(Books &books, QWidget *parent = nullptr)
        : VoucherWindow(books, VoucherKind::Id::PartnerExpense, parent) {}
};

} // namespace ledgora

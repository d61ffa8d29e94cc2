#pragma once

#include "VoucherWindow.h"

namespace ledgora {

// "收款单": money received from a partner into cash or bank accounts.
class Tfmskd : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmskd(Books &books, QWidget *parent = nullptr)
        : VoucherWindow(books, VoucherKind::Id::Receipt, parent) {}
};

} // namespace ledgora

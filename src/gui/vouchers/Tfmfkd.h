#pragma once

#include "VoucherWindow.h"

namespace ledgora {

// "付款单": money paid to a partner out of cash or bank accounts.
class Tfmfkd : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmfkd(Books &books, QWidget *parent = nullptr)
        : VoucherWindow(books, VoucherKind::Id::Payment, parent) {}
};

} // namespace ledgora

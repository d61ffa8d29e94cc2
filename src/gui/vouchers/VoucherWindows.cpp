#include "VoucherWindows.h"

#include "Tfmfkd.h"
#include "Tfmqtsr.h"
#include "Tfmskd.h"
#include "Tfmtxzz.h"
#include "Tfmxjfyd.h"
#include "Tfmybfy.h"
#include "books/Books.h"
#include "common/Messenger.h"

namespace ledgora {

std::unique_ptr<VoucherWindow> VoucherWindow::create(VoucherKind::Id kind, Books &books, QWidget *parent) {
    switch (kind) {
    case VoucherKind::Id::Receipt:
        return std::make_unique<Tfmskd>(books, parent);
    case VoucherKind::Id::Payment:
        return std::make_unique<Tfmfkd>(books, parent);
    case VoucherKind::Id::IncomeSlip:
        return std::make_unique<Tfmqtsr>(books, parent);
    case VoucherKind::Id::CashExpense:
        return std::make_unique<Tfmxjfyd>(books, parent);
    case VoucherKind::Id::PartnerExpense:
        return std::make_unique<Tfmybfy>(books, parent);
    case VoucherKind::Id::Transfer:
        break;
    }
    return std::make_unique<Tfmtxzz>(books, parent);
}

namespace voucherwindows {

bool open(Books &books, VoucherKind::Id kind, Mode mode, qint64 id, QWidget *parent) {
    if (!books.isOpen())
        return false;
    try {
        const std::unique_ptr<VoucherWindow> window = VoucherWindow::create(kind, books, parent);
        if (!window->load(mode, id))
            return false;
        window->exec();
        return window->changedBooks();
    } catch (const DbError &e) {
        Messenger::instance().message(e.message());
        return false;
    }
}

} // namespace voucherwindows

} // namespace ledgora

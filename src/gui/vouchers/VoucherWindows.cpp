#include "VoucherWindows.h"

#include "Tfmfkd.h"
#include "Tfmqtsr.h"
#include "Tfmskd.h"
#include "Tfmtxzz.h"
#include "Tfmxjfyd.h"
#include "Tfmybfy.h"
#include "common/Messenger.h"
#include "db/DataModule.h"

namespace ledgora {

std::unique_ptr<VoucherWindow> VoucherWindow::create(VoucherKind::Id kind, Database &db, QWidget *parent) {
    switch (kind) {
    case VoucherKind::Id::Receipt:
        return std::make_unique<Tfmskd>(db, parent);
    case VoucherKind::Id::Payment:
        return std::make_unique<Tfmfkd>(db, parent);
    case VoucherKind::Id::IncomeSlip:
        return std::make_unique<Tfmqtsr>(db, parent);
    case VoucherKind::Id::CashExpense:
        return std::make_unique<Tfmxjfyd>(db, parent);
    case VoucherKind::Id::PartnerExpense:
        return std::make_unique<Tfmybfy>(db, parent);
    case VoucherKind::Id::Transfer:
        break;
    }
    return std::make_unique<Tfmtxzz>(db, parent);
}

namespace voucherwindows {

bool open(VoucherKind::Id kind, Mode mode, qint64 id, QWidget *parent) {
    if (!DataModule::instance().isOpen())
        return false;
    try {
        const std::unique_ptr<VoucherWindow> window =
            VoucherWindow::create(kind, DataModule::instance().main(), parent);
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

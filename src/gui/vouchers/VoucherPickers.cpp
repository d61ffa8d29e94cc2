/*
 * Chooses a partner for a voucher window. A picker set for tests replaces the whole flow.
 * Otherwise the partner window's answer is used, and when it gives no partner, the application's
 * partner windows are searched for a selected group. setPartnerPicker swaps the test picker in and
 * out.
 */
#include "VoucherPickers.h"

#include "basedata/partners/PartnerWindows.h"
#include "basedata/partners/Tfmwldw.h"

#include <QApplication>
#include <QTreeWidget>
#include <utility>

namespace ledgora::voucherwindows {

namespace {

PartnerPicker &partnerPicker() {
    // A function-local static, empty until setPartnerPicker stores a function.
    static PartnerPicker picker;
    return picker;
}

// The partner window answers only with partners, so a group chosen with "确定" is read from its list.
bool groupChosen() {
    // Walks every widget of the application, looking for a partner window that is not in
    // management mode and that closed with Accepted.
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *window = qobject_cast<Tfmwldw *>(widget);
        if (!window || window->isManagementMode() || window->result() != QDialog::Accepted)
            continue;
        const auto *list = window->findChild<QTreeWidget *>(QStringLiteral("lv_wldw"));
        if (!list)
            continue;
        // Only top-level items are checked, and the first selected one decides: a group gives
        // true, a partner gives false.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->isSelected())
                return item->data(0, Tfmwldw::KindRole).toInt() == static_cast<int>(Tfmwldw::ItemKind::Group);
        }
    }
    return false;
}

} // namespace

PartnerPick pickVoucherPartner(Books &books, const PartnerHooks &hooks, QWidget *parent) {
    // A set picker answers alone, and pickPartner is never called.
    if (partnerPicker())
        return partnerPicker()(parent);
    PartnerPick pick;
    const PartnerChoice choice = pickPartner(books, hooks, parent);
    if (choice.accepted) {
        pick.outcome = PartnerPick::Outcome::Partner;
        pick.id = choice.id;
        pick.name = choice.name;
    } else if (groupChosen()) {
        pick.outcome = PartnerPick::Outcome::Group;
    }
    return pick;
}

PartnerPicker setPartnerPicker(PartnerPicker picker) {
    // std::exchange stores the new picker and hands back the old one, so a test can put it back.
    return std::exchange(partnerPicker(), std::move(picker));
}

} // namespace ledgora::voucherwindows

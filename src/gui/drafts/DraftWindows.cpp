#include "DraftWindows.h"

#include "Tfmcg.h"
#include "books/Books.h"

namespace ledgora {

namespace {

// The draft list keeps its filter between openings for the whole run.
QString &rememberedFilter() {
    static QString filter = DraftList::All;
    return filter;
}

} // namespace

void showDrafts(Books &books, QWidget *parent, bool expenseFilter, const Tfmcg::VoucherOpener &openVoucher) {
    if (!books.isOpen())
        return;
    Tfmcg window(books, parent);
    if (openVoucher)
        window.setVoucherOpener(openVoucher);
    window.selectFilter(expenseFilter ? DraftList::ExpenseDrafts : rememberedFilter());
    window.exec();
    rememberedFilter() = window.filter();
}

} // namespace ledgora

/*
 * Runs the draft list for showDrafts: closed books show nothing; otherwise the filter is chosen,
 * the window runs modally, and the filter chosen at the end is written back.
 */
#include "DraftWindows.h"

#include "Tfmcg.h"
#include "books/Books.h"

namespace ledgora {

void showDrafts(Books &books, QWidget *parent, bool expenseFilter, QString &filter,
                const voucherwindows::Opener &openVoucher) {
    if (!books.isOpen())
        return;
    Tfmcg window(books, parent);
    if (openVoucher)
        window.setVoucherOpener(openVoucher);
    window.selectFilter(expenseFilter ? DraftList::ExpenseDrafts : filter);
    window.exec();
    filter = window.filter();
}

} // namespace ledgora

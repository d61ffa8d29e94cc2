#pragma once

class QWidget;

namespace ledgora {

class Books;

// "钱流明细帐": the cash-flow ledger on the open books, modal. While it is open, voucher windows in view
// mode step through its rows with PageUp/PageDown.
void openCashLedger(Books &books, QWidget *parent);
// "现金日记": the income and expense journal on the open books, modal.
void openCashJournal(Books &books, QWidget *parent);
// True while the cash-flow ledger window exists.
bool cashLedgerIsOpen();

} // namespace ledgora

#pragma once

class QWidget;

namespace ledgora {

class Books;

// The three windows of the bank reconciliation on the open books, each modal.
namespace bankwindows {

// "导入对账单": true when a statement was imported.
bool openImport(Books &books, QWidget *parent);
// "银行对账": the statement lines beside the bank-ledger rows, ticked off by hand or automatically.
void openMatch(Books &books, QWidget *parent);
// "余额调节表": the balance reconciliation statement for a day.
void openReconciliation(Books &books, QWidget *parent);

} // namespace bankwindows

} // namespace ledgora

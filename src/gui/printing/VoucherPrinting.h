#pragma once

class QWidget;

namespace ledgora {

class Database;
struct VoucherPrintView;

// Prints a voucher on the default printer. Unless `withoutAsking` (a posting with "确定时并且打印单据";
// the caller clears its flag), the print choice comes first. With no printer installed the user is told
// so and the page opens in the print preview, from which it can be saved as PDF. True when printed.
bool printVoucher(QWidget *parent, Database &db, const VoucherPrintView &view, bool withoutAsking);

// Shows the voucher page in the print preview (print or save as PDF from there).
void previewVoucher(QWidget *parent, Database &db, const VoucherPrintView &view);

// The print management window, modal.
void openPrintLayout(QWidget *parent, Database &db);

} // namespace ledgora

#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ledgora {

class PrintablePages;

// What the report windows' "打印" and "导出" do once the window has built its pages or holds its rows.
namespace reportoutput {

// Writes the rows to `file` and returns the text to tell the user (success or the failure).
using Writer = std::function<QString(const QString &file)>;

// Shows the pages in the print preview over `owner` until the user closes it.
void preview(const PrintablePages &pages, QWidget *owner);
// Asks for the .xlsx file, suggesting `suggested`; unless the user cancels, writes it and tells the outcome.
void exportRows(QWidget *owner, const QString &suggested, const Writer &write);

} // namespace reportoutput

} // namespace ledgora

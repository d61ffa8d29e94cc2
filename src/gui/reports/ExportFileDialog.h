#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ledgora {

// The save dialog of the reports' "导出": an .xlsx file name, or empty when the user cancelled.
class ExportFileDialog {
public:
    using Asker = std::function<QString(QWidget *parent, const QString &suggested)>;

    static const QString Filter; // "Microsoft Excel文件(*.xlsx)"

    // The chosen name, with ".xlsx" added when the user typed no extension.
    static QString ask(QWidget *parent, const QString &suggested);
    // Tests answer the dialog in code; an empty asker goes back to the dialog.
    static void setAsker(Asker asker);
};

} // namespace ledgora

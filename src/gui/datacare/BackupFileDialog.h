#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ledgora {

// The open dialog of "数据恢复": a backup archive's file name, or empty when the user cancelled.
class BackupFileDialog {
public:
    using Asker = std::function<QString(QWidget *parent, const QString &current)>;

    static QString ask(QWidget *parent, const QString &current);
    // Tests answer the dialog in code; an empty asker goes back to the dialog.
    static void setAsker(Asker asker);
};

} // namespace ledgora

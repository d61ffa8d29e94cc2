#pragma once

#include <QDialog>
#include <QStringList>

namespace ledgora {

// At the end of an import, in one window: how many partners it created, the rows it skipped, and the
// rows it imported that need checking, each with its message.
class Tfmimportlog : public QDialog {
    Q_OBJECT
public:
    Tfmimportlog(int imported, const QStringList &skipped, const QStringList &warnings,
                 QWidget *parent = nullptr);

    static QString countText(int imported);
};

} // namespace ledgora

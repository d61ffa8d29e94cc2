#pragma once

#include <QDialog>
#include <QStringList>

namespace ledgora {

// The rows an import skipped, each with its message, in one list at the end of the import.
class Tfmimportlog : public QDialog {
    Q_OBJECT
public:
    explicit Tfmimportlog(const QStringList &messages, QWidget *parent = nullptr);
};

} // namespace ledgora

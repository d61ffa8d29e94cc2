#pragma once

#include "tools/MemoryInfo.h"

#include <QDialog>

namespace ledgora {

// "关于": the program, its version and build, and the machine's memory with a pie of used and free.
class Tfmabout : public QDialog {
    Q_OBJECT
public:
    static const QString BuildText;

    explicit Tfmabout(const MemoryInfo &memory, QWidget *parent = nullptr);

    static QString memoryText(const MemoryInfo &memory);
};

} // namespace ledgora

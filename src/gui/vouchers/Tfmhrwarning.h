#pragma once

#include <QDialog>

namespace ledgora {

// "警告": the last word before a red reversal. Accepted only through "是的,继续红字反冲操作".
class Tfmhrwarning : public QDialog {
    Q_OBJECT
public:
    explicit Tfmhrwarning(QWidget *parent = nullptr);
};

} // namespace ledgora

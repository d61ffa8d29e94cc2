#pragma once

#include "MessageWindow.h"

namespace ledgora {

// The confirmation window: accepted by "确定", rejected by "取消" or Esc.
class Tfmselmsg : public MessageWindow {
    Q_OBJECT

public:
    explicit Tfmselmsg(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
};

} // namespace ledgora

#pragma once

#include "MessageWindow.h"

class QPushButton;

namespace ledgora {

// The confirmation window: accepted by "确定", rejected by "取消" or Esc.
class Tfmselmsg : public MessageWindow {
    Q_OBJECT

public:
    explicit Tfmselmsg(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    // Names the two buttons for another pair of answers (重试 / 退出).
    void setButtons(const QString &accept, const QString &reject);

private:
    QPushButton *accept_ = nullptr;
    QPushButton *reject_ = nullptr;
};

} // namespace ledgora

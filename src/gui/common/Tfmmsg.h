#pragma once

#include "MessageWindow.h"

namespace ledgora {

// The message window: the text and "确定"; Esc closes it too.
class Tfmmsg : public MessageWindow {
    Q_OBJECT

public:
    explicit Tfmmsg(QWidget *parent = nullptr);

    void setText(const QString &text);
};

} // namespace ledgora

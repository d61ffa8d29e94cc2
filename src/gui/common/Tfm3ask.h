#pragma once

#include "MessageWindow.h"

#include <array>
#include <functional>

class QPushButton;

namespace ledgora {

// The choice window of the voucher windows, in its posting or its print mode. Each use sets the
// caption, the text, the buttons and the focus afresh, so one window can serve both modes in turn.
class Tfm3ask : public MessageWindow {
    Q_OBJECT

public:
    enum class Mode { Posting, Print };

    explicit Tfm3ask(QWidget *parent = nullptr);

    // Shows the window modally in the mode: sButton1 gives 1, sButton2 2, sButton3 3, Esc 0.
    int choose(Mode mode);
    // Run by sButton4 ("单据打印管理") with this window as parent; the choice stays open.
    void setPrintLayoutOpener(std::function<void(QWidget *parent)> opener);

private:
    void prepare(Mode mode);

    std::array<QPushButton *, 4> buttons_{};
    std::function<void(QWidget *parent)> printLayoutOpener_;
};

} // namespace ledgora

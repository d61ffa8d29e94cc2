#pragma once

#include "Messenger.h"

#include <functional>

class QWidget;

namespace ledgora {

// Shows the program's own message windows, each modal over the active window.
class DialogMessenger : public Messenger {
public:
    // The one Messenger::instance() falls back to.
    static DialogMessenger &shared();

    void message(const QString &text) override;
    bool ask(const QStringList &lines, bool red = false) override;
    int postingChoice() override;
    int printChoice() override;
    bool retry(const QString &text) override;

    // Run by "单据打印管理" in the print choice, with the choice window as parent.
    void setPrintLayoutOpener(std::function<void(QWidget *parent)> opener);

private:
    std::function<void(QWidget *parent)> printLayoutOpener_;
};

} // namespace ledgora

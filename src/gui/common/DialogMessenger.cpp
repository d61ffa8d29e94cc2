/*
 * Implements Messenger with the program's own dialogs, each built on the stack with the active
 * window as parent and run with exec, so every call blocks until the user answers.
 */
#include "DialogMessenger.h"

#include "Tfm3ask.h"
#include "Tfmmsg.h"
#include "Tfmselmsg.h"

#include <QApplication>
#include <utility>

namespace ledgora {

// A function-local static, created on first use and kept for the rest of the program's run.
DialogMessenger &DialogMessenger::shared() {
    static DialogMessenger messenger;
    return messenger;
}

void DialogMessenger::message(const QString &text) {
    Tfmmsg window(QApplication::activeWindow());
    window.setText(text);
    window.exec();
}

bool DialogMessenger::ask(const QStringList &lines, bool red) {
    Tfmselmsg window(QApplication::activeWindow());
    window.setLines(lines);
    window.setTextRed(red);
    return window.exec() == QDialog::Accepted;
}

bool DialogMessenger::retry(const QString &text) {
    Tfmselmsg window(QApplication::activeWindow());
    window.setLines({text});
    window.setButtons(QStringLiteral("重试"), QStringLiteral("退出"));
    // True only when the window is accepted, which the caller takes as a request to retry.
    return window.exec() == QDialog::Accepted;
}

int DialogMessenger::postingChoice() {
    Tfm3ask window(QApplication::activeWindow());
    return window.choose(Tfm3ask::Mode::Posting);
}

int DialogMessenger::printChoice() {
    Tfm3ask window(QApplication::activeWindow());
    // An opener that was never set is passed on empty.
    window.setPrintLayoutOpener(printLayoutOpener_);
    return window.choose(Tfm3ask::Mode::Print);
}

void DialogMessenger::setPrintLayoutOpener(std::function<void(QWidget *parent)> opener) {
    printLayoutOpener_ = std::move(opener);
}

} // namespace ledgora

#pragma once

#include <QString>
#include <QStringList>

namespace ledgora {

struct Outcome;

// Every message, question and choice of the program goes through the installed Messenger, so that
// tests can answer them in code; no window calls QMessageBox.
class Messenger {
public:
    static constexpr int Escaped = 0;
    static constexpr int Post = 1;
    static constexpr int SaveDraft = 2;
    static constexpr int CancelPosting = 3;
    static constexpr int Print = 2;
    static constexpr int DontPrint = 3;

    Messenger() = default;
    Messenger(const Messenger &) = delete;
    Messenger &operator=(const Messenger &) = delete;
    virtual ~Messenger() = default;

    virtual void message(const QString &text) = 0;
    virtual bool ask(const QStringList &lines, bool red = false) = 0;
    // Post, SaveDraft, CancelPosting or Escaped.
    virtual int postingChoice() = 0;
    // Print, DontPrint or Escaped.
    virtual int printChoice() = 0;
    // Something that may pass when tried again (the books' server out of reach): true for "重试",
    // false for "退出" or Esc.
    virtual bool retry(const QString &text) = 0;

    // Why an operation did not go through; nothing for one that did.
    void showOutcome(const Outcome &outcome);

    // The installed messenger, or the shared DialogMessenger when none is installed.
    static Messenger &instance();
    // Does not take ownership; nullptr goes back to the DialogMessenger. Returns the one installed before.
    static Messenger *setInstance(Messenger *messenger);
};

} // namespace ledgora

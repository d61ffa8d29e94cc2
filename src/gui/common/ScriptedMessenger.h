#pragma once

#include "Messenger.h"

#include <QList>
#include <deque>

namespace ledgora {

// Answers the program's messages in code. Installs itself as Messenger::instance() for its lifetime
// and puts the previous one back when destroyed.
class ScriptedMessenger : public Messenger {
public:
    enum class Kind { Message, Ask, PostingChoice, PrintChoice, Retry };

    struct Call {
        Kind kind;
        QString text; // the message, or the asked lines joined by "\n"; empty for the choices
        bool red = false;
    };

    ScriptedMessenger();
    ~ScriptedMessenger() override;

    // Answers are used in the order queued; once a queue is empty ask() says yes and the choices 0.
    // retry() takes its answers from the ask queue and, once that is empty, says 退出.
    void queueAsk(bool answer);
    void queuePostingChoice(int result);
    void queuePrintChoice(int result);
    bool answersUsedUp() const;

    const QList<Call> &calls() const;
    // The texts of the messages and questions, in order.
    QStringList texts() const;
    void clear();

    void message(const QString &text) override;
    bool ask(const QStringList &lines, bool red = false) override;
    int postingChoice() override;
    int printChoice() override;
    bool retry(const QString &text) override;

private:
    Messenger *previous_;
    QList<Call> calls_;
    std::deque<bool> askAnswers_;
    std::deque<int> postingAnswers_;
    std::deque<int> printAnswers_;
};

} // namespace ledgora

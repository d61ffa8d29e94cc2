/*
 * Records each messenger call and replies from queued answers, so tests can drive the program's
 * questions. Construction installs it through Messenger::setInstance and keeps the previous
 * messenger, which destruction puts back. Nested instances therefore restore correctly only when
 * they are destroyed in reverse order. ask and retry share one answer queue, and each call takes
 * from its front.
 */
#include "ScriptedMessenger.h"

namespace ledgora {

namespace {
// An empty queue yields the fallback and leaves the queue untouched.
template <typename T> T takeFront(std::deque<T> &queue, T fallback) {
    if (queue.empty())
        return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

ScriptedMessenger::ScriptedMessenger() : previous_(Messenger::setInstance(this)) {}

ScriptedMessenger::~ScriptedMessenger() {
    Messenger::setInstance(previous_);
}

void ScriptedMessenger::queueAsk(bool answer) {
    askAnswers_.push_back(answer);
}

void ScriptedMessenger::queuePostingChoice(int result) {
    postingAnswers_.push_back(result);
}

void ScriptedMessenger::queuePrintChoice(int result) {
    printAnswers_.push_back(result);
}

bool ScriptedMessenger::answersUsedUp() const {
    return askAnswers_.empty() && postingAnswers_.empty() && printAnswers_.empty();
}

const QList<ScriptedMessenger::Call> &ScriptedMessenger::calls() const {
    return calls_;
}

QStringList ScriptedMessenger::texts() const {
    QStringList result;
    for (const Call &call : calls_) {
        if (call.kind == Kind::Message || call.kind == Kind::Ask || call.kind == Kind::Retry)
            result << call.text;
    }
    return result;
}

void ScriptedMessenger::clear() {
    calls_.clear();
    // clear drops the queued answers as well as the record of calls.
    askAnswers_.clear();
    postingAnswers_.clear();
    printAnswers_.clear();
}

void ScriptedMessenger::message(const QString &text) {
    calls_.append({Kind::Message, text, false});
}

bool ScriptedMessenger::ask(const QStringList &lines, bool red) {
    calls_.append({Kind::Ask, lines.join(QLatin1Char('\n')), red});
    return takeFront(askAnswers_, true);
}

bool ScriptedMessenger::retry(const QString &text) {
    calls_.append({Kind::Retry, text, false});
    // This shares askAnswers_, so a queued false answers either the next ask or the next retry,
    // whichever comes first.
    return takeFront(askAnswers_, false);
}

int ScriptedMessenger::postingChoice() {
    calls_.append({Kind::PostingChoice, QString(), false});
    return takeFront(postingAnswers_, int{Escaped});
}

int ScriptedMessenger::printChoice() {
    calls_.append({Kind::PrintChoice, QString(), false});
    return takeFront(printAnswers_, int{Escaped});
}

} // namespace ledgora

/*
 * Answers modal windows for tests by polling. whenModal parents a timer to one shared owner and
 * tags it with the awaited window's name. Every 10 ms the timer checks the active modal widget.
 * When the window appears or time runs out, the timer stops and drops its tag. It then either arms
 * a ten-second left-open guard and runs the answer, or records a failure. ModalWaitCheck,
 * installed once, reports any timer still tagged at the end of each test and deletes the timers
 * under the owner.
 */
#include "ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace ledgora::test {

namespace {

constexpr int PollMs = 10;
constexpr int LeftOpenMs = 10000;
// This property is set only while a poll is still waiting, so it marks an unanswered wait.
const char *const WaitingFor = "ledgoraWaitingFor";

// Parent of every wait and guard timer, so the end of a test can find and drop them.
QObject &timers() {
    static QObject owner;
    return owner;
}

// Closes past any override that would refuse, so a hung exec() returns.
void forceClose(QWidget *modal) {
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->QDialog::done(QDialog::Rejected);
    else
        modal->hide();
}

void guardLeftOpen(QWidget *modal) {
    // If the window is deleted before the guard fires, the QPointer turns null and the guard does
    // nothing.
    const QPointer<QWidget> shown(modal);
    const QString name = modal->objectName();
    QTimer::singleShot(LeftOpenMs, &timers(), [shown, name] {
        if (!shown || !shown->isVisible())
            return;
        ADD_FAILURE() << "modal window " << name.toStdString() << " was left open";
        forceClose(shown);
    });
}

class ModalWaitCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override {
        for (QTimer *timer : timers().findChildren<QTimer *>(Qt::FindDirectChildrenOnly)) {
            const QVariant name = timer->property(WaitingFor);
            if (name.isValid())
                ADD_FAILURE() << "modal window " << name.toString().toStdString() << " was never shown";
            delete timer;
        }
    }
};

} // namespace

void whenModal(const QString &name, std::function<void(QWidget *)> answer, int timeoutMs) {
    auto *poll = new QTimer(&timers());
    poll->setProperty(WaitingFor, name.isEmpty() ? QStringLiteral("(any)") : name);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, name, answer = std::move(answer), clock, timeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool found = modal && modal->isVisible() && (name.isEmpty() || modal->objectName() == name);
        // Polling goes on until the time runs out; with the default 5000 ms that is about 500
        // checks.
        if (!found && clock->elapsed() < timeoutMs)
            return;
        // deleteLater is used because this code runs inside the timer's own timeout signal.
        poll->deleteLater();
        poll->stop();
        // The tag is cleared here so the end-of-test check does not report a wait that already
        // ended.
        poll->setProperty(WaitingFor, QVariant());
        if (!found) {
            ADD_FAILURE() << "no modal window " << name.toStdString() << " within " << timeoutMs << " ms";
            if (modal)
                forceClose(modal);
            return;
        }
        guardLeftOpen(modal);
        answer(modal);
    });
    poll->start(PollMs);
}

void installModalWaitCheck() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWaitCheck);
}

} // namespace ledgora::test

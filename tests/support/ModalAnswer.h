#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ledgora::test {

// Runs `answer` on the modal window called `name` (any modal window when `name` is empty) as soon as the
// code under test shows it, typically with exec() right after this call. A window that does not come up
// within `timeoutMs`, or that is still open ten seconds after the answer, fails the test and is closed so
// the run goes on.
void whenModal(const QString &name, std::function<void(QWidget *)> answer, int timeoutMs = 5000);

// Fails a test that ends while one of its modal windows was never shown, and drops its waits so that
// none outlives the test. Called once by the test program's main().
void installModalWaitCheck();

} // namespace ledgora::test

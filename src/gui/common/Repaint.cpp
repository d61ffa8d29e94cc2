/*
 * Processes pending paint and other non-input events once, from inside a long operation.
 */
#include "Repaint.h"

#include <QApplication>

namespace ledgora {

void repaintBetweenSteps() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace ledgora

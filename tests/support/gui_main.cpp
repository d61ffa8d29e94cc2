/*
 * Runs the GUI tests under GoogleTest inside a QApplication, with the modal wait check installed
 * first.
 */
#include "ModalAnswer.h"
#include "platform/Resources.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    // QApplication reads this when built, and a platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ledgora::initResources();
    ::testing::InitGoogleTest(&argc, argv);
    ledgora::test::installModalWaitCheck();
    return RUN_ALL_TESTS();
}

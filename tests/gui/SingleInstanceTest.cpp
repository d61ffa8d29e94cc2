#include "platform/SingleInstance.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

using namespace ledgora;

namespace {

// A run that started while an earlier one was ending (the program starting itself again after a restore)
// carries on alone once that one is gone, and a later run sees it.
TEST(SingleInstance, ARunStartedWhileTheOtherEndedTakesOver) {
    const QString name = QStringLiteral("LEDGORA-TEST-") + QUuid::createUuid().toString(QUuid::Id128);
    auto first = std::make_unique<SingleInstance>(name);
    EXPECT_FALSE(first->anotherIsRunning());
    SingleInstance second(name);
    EXPECT_TRUE(second.anotherIsRunning());
    EXPECT_FALSE(second.claim());

    first.reset();
    EXPECT_FALSE(second.activateOther());
    EXPECT_TRUE(second.claim());
    EXPECT_FALSE(second.anotherIsRunning());
    EXPECT_TRUE(SingleInstance(name).anotherIsRunning());
}

} // namespace

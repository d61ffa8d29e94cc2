/*
 * Checks that guarded and guardedValue pass through success as true or the returned value. When a
 * DbError is thrown, they return false or nullopt and show only the error's message.
 */
#include "common/Guarded.h"
#include "common/ScriptedMessenger.h"

#include <gtest/gtest.h>

using namespace ledgora;

namespace {

// The detail with the engine text and SQL must not reach the user.
const DbError EngineFailure(QStringLiteral("数据库操作失败，数据没有保存。"), 10,
                            QStringLiteral("disk I/O error\nINSERT INTO setting VALUES(?, ?)"));

[[noreturn]] void fail() {
    throw EngineFailure;
}

} // namespace

TEST(Guarded, AnEngineFailureReachesTheUserInTheProgramsWordsOnly) {
    ScriptedMessenger messenger;
    EXPECT_TRUE(guarded([] {}));
    EXPECT_EQ(guardedValue([] { return 7; }), 7);
    EXPECT_TRUE(messenger.texts().isEmpty());

    EXPECT_FALSE(guarded([] { fail(); }));
    EXPECT_EQ(guardedValue([]() -> int { fail(); }), std::nullopt);
    EXPECT_EQ(messenger.texts(), QStringList(2, EngineFailure.message()));
}

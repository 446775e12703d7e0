/*
 * Checks that the public DEBUG flag is read at each LogError call. It starts on; a line sent while
 * it is off is dropped, not kept for later, and switching it on again brings the output back.
 */
#include "foundation/DebugManager.h"

#include <gtest/gtest.h>

#include "FoundationFixture.h"

using DebugManagerTest = FoundationTest;

TEST_F(DebugManagerTest, ErrorsAreWrittenOnlyWhileTheSwitchIsOn) {
    auto& debug = foundation::DebugManager::Make(engine());
    EXPECT_TRUE(debug.DEBUG);
    debug.LogError("GamePlayManager.Check: no brick");
    debug.DEBUG = false;
    debug.LogError("GamePlayManager.Check: silent");
    debug.DEBUG = true;
    debug.LogError("GamePlayManager.Check: again");
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "GamePlayManager.Check: no brick"), 1);
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "GamePlayManager.Check: silent"), 0);
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "GamePlayManager.Check: again"), 1);
}

/*
 * Checks which game configuration is in force at a given moment: the published record if there is
 * one, otherwise the packaged document, otherwise the built-in defaults. Both tests build an
 * engine on a chosen assets directory and ask RunningConfig, which finds its sources through that
 * engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/RunningConfig.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine(const char* assets) {
    auto e = support::MakeEngine({.assetsDir = assets, .seed = 3});
    e->RegisterScene("s", [](engine::Engine&, engine::Scene&) {});
    e->LoadScene("s");
    return e;
}

// The built-in defaults offer only the classic mode; the packaged copy offers both modes.
TEST(RunningConfigTest, PackagedCopyServesUntilTheRemoteRecordIsPublished) {
    auto e = MakeEngine(TWOFOLD_ASSETS_DIR);
    EXPECT_TRUE(config::RunningConfig(*e)->IsGameShown(1));

    auto remote = std::make_shared<config::GameConfig>();
    // 7 differs from the default of 1, so reading it back proves that the published record is the
    // one served.
    remote->continueCount = 7;
    config::GameConfigHelper::SetGameConfig(*e, remote);
    EXPECT_EQ(config::RunningConfig(*e)->continueCount, 7);
}

TEST(RunningConfigTest, WithoutAnyDocumentTheDefaultsServe) {
    auto e = MakeEngine("/nonexistent-assets");
    const auto running = config::RunningConfig(*e);
    // Callers get a usable record even when the assets directory does not exist.
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(running->IsGameShown(1));
    EXPECT_EQ(running->continueCount, config::GameConfig{}.continueCount);
}

}  // namespace

// The game's start as the executable runs it: advertising's early work once the first scene is
// built, then the banner and the networks once the configuration is in; the next start shows the
// splash of the record cached by this one at once.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "ads/ReenterAd.h"
#include "ads/adapters/UparpuAdAdapter.h"
#include "app/ConfigStartup.h"
#include "app/SceneCatalogue.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Preferences.h"
#include "support/DeadAddress.h"
#include "support/EngineFixture.h"

namespace {

class StartupTest : public support::EngineFixture {
protected:
    StartupTest() : EngineFixture({.dataFolder = true}) {}

    /// The start of GameApp: the scenes, the first one, the ad adapter's hook, the configuration
    /// (from a server where nothing listens: the packaged copy is used).
    void StartTheGame() {
        app::RegisterScenes(engine());
        engine().LoadScene(app::kFirstScene);
        ads::UparpuAdAdapter::afterSceneLoad(engine());
        app::StartConfiguration(engine(), support::DeadBaseUrl());
    }
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 30 * 20 && !done(); ++frame) {
            engine().http().WaitIdle(std::chrono::seconds(6));
            engine().RunFrame();
        }
    }
    ads::AdManager& manager() { return *ads::AdManager::Instance(engine()); }
    int SplashLoads() {
        const std::string splash = config::RunningConfig(engine())->adConfigs.at(0).splashID;
        return ads::AdPlatform::Instance(engine())->network().LoadRequests(splash);
    }
};

TEST_F(StartupTest, AdvertisingStartsWithTheConfigurationAndTheNextStartShowsTheCachedSplashAtOnce) {
    StartTheGame();
    EXPECT_FALSE(manager().IsInitialized());
    EXPECT_EQ(SplashLoads(), 0) << "no record is cached on a first start";
    RunUntil([this] { return manager().IsInitialized(); });
    ASSERT_TRUE(manager().IsInitialized());
    EXPECT_TRUE(manager().needShowBanner);
    EXPECT_NE(engine().FindPersistent(typeid(ads::ReenterAd)), nullptr) << "the configuration wants it";
    RunUntil([this] { return ads::AdPlatform::Instance(engine())->network().Views().banner.has_value(); });
    EXPECT_TRUE(ads::AdPlatform::Instance(engine())->network().Views().banner.has_value());
    EXPECT_EQ(SplashLoads(), 1) << "the configuration's splash";
    EXPECT_FALSE(engine().prefs().GetString(ads::AdManager::SAVE_CONFIG_NAME).empty());

    MakeEngine();  // the game is closed and started again
    StartTheGame();
    EXPECT_FALSE(manager().IsInitialized());
    EXPECT_EQ(SplashLoads(), 1) << "the cached record's splash, before the configuration is in";
}

}  // namespace

// Setting up the red packets once a configuration is in place: the server group is drawn once
// per installation and kept, and nothing is touched while red packets are off.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/RedPacketStartup.h"
#include "config/GameConfig.h"
#include "engine/prefs/Preferences.h"
#include "redpacket/RedListener.h"
#include "redpacket/RedPacketLayer.h"
#include "redpacket/RedPacketManager.h"
#include "support/DeadAddress.h"
#include "support/EngineFixture.h"

namespace {

class RedPacketStartupTest : public support::EngineFixture {
protected:
    RedPacketStartupTest() : EngineFixture({.dataFolder = true}) {
        for (int group = 0; group < 3; ++group) {
            config.Urls.push_back({{support::DeadBaseUrl() + "/group" + std::to_string(group)}});
        }
        Open();
    }
    /// The game (re)started: a scene with the red-packet layer, and the configuration arrives.
    void Open() {
        engine().RegisterScene("test",
                               [](engine::Engine& e, engine::Scene&) { redpacket::BuildRedPacketLayer(e); });
        engine().LoadScene("test");
        listener = &engine().CreateObject("Listener").AddComponent<redpacket::RedListener>();
    }
    redpacket::RedPacketManager& manager() { return *redpacket::RedPacketManager::Instance(engine()); }
    /// The group the manager's server belongs to.
    int GroupInUse() {
        for (int group = 0; group < static_cast<int>(config.Urls.size()); ++group) {
            const auto& urls = config.Urls[static_cast<std::size_t>(group)].urls;
            if (std::find(urls.begin(), urls.end(), manager().url) != urls.end()) {
                return group;
            }
        }
        return -1;
    }

    config::GameConfig config;
    redpacket::RedListener* listener = nullptr;
};

TEST_F(RedPacketStartupTest, TheServerGroupIsDrawnOnceAndKeptForTheInstallation) {
    app::StartRedPackets(engine(), config, *listener);
    const int drawn = engine().prefs().GetInt(app::kUrlsKey, -1);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 3);
    EXPECT_EQ(GroupInUse(), drawn);
    EXPECT_TRUE(manager().isInit);
    EXPECT_TRUE(manager().isOpenLog);
    EXPECT_EQ(manager().canGetCashLimit, 100);
    EXPECT_EQ(manager().fakerPackName, "com.twofold.game");
    EXPECT_TRUE(manager().WidgetShown());

    // Later runs read the kept group (here one the draw would not give) and draw nothing.
    const int kept = (drawn + 1) % 3;
    engine().prefs().SetInt(app::kUrlsKey, kept);
    MakeEngine();
    Open();
    app::StartRedPackets(engine(), config, *listener);
    EXPECT_EQ(GroupInUse(), kept);
    EXPECT_EQ(engine().prefs().GetInt(app::kUrlsKey), kept);
}

TEST_F(RedPacketStartupTest, AKeptGroupTheConfigurationNoLongerHasIsDrawnAgain) {
    engine().prefs().SetInt(app::kUrlsKey, 7);
    app::StartRedPackets(engine(), config, *listener);
    EXPECT_LT(engine().prefs().GetInt(app::kUrlsKey), 3);
    EXPECT_EQ(GroupInUse(), engine().prefs().GetInt(app::kUrlsKey));
}

TEST_F(RedPacketStartupTest, WithRedPacketsOffNothingIsDrawnOrSetUp) {
    config.openCashRed = false;
    app::StartRedPackets(engine(), config, *listener);
    EXPECT_FALSE(engine().prefs().HasKey(app::kUrlsKey));
    EXPECT_FALSE(manager().isInit);
}

}  // namespace

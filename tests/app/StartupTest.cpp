// The game's start as the player meets it, from a fresh data folder: the cover while the
// configuration loads, then the home screen with its configured mode buttons, or the classic mode
// at once; and what the configuration manager sets up on the way (the red packets' server group,
// the tip condition, advertising), against a configuration server on this machine or none.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"
#include "ads/ReenterAd.h"
#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "classic/ClassicScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "redpacket/RedPacketManager.h"
#include "support/AdvertsKit.h"
#include "support/ConfigServer.h"
#include "support/DeadAddress.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"
#include "support/TempDir.h"
#include "tracking/Services.h"
#include "tracking/report/EventReport.h"
#include "ui/panels/GameUIManager.h"
#include "ui/startup/GameConfigManager.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

constexpr const char* kPlay = "Shell/Flow/Home/Window/Play";
constexpr const char* kClassic = "Shell/Flow/Home/Window/Classic";
const std::filesystem::path kAssets = TWOFOLD_ASSETS_DIR;

json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

/// Red-packet server groups where nothing listens, one per name.
json DeadGroups(const Strings& names) {
    json groups = json::array();
    for (const std::string& name : names) {
        groups.push_back({{"urls", {support::DeadBaseUrl() + "/" + name + "/"}}});
    }
    return groups;
}

/// The packaged configuration document with its entry changed as given; its red packets go to a
/// server group where nothing listens.
std::string Document(const json& changes) {
    json document = ReadJsonFile(kAssets / "Configs/GameConfig/GameConfig.json");
    json& entry = document["configs"][0];
    entry["Urls"] = DeadGroups({"group0"});
    entry.merge_patch(changes);
    return document.dump();
}

class StartupTest : public support::EngineFixture {
protected:
    explicit StartupTest(support::EngineSetup setup = {}) : EngineFixture(Setup(std::move(setup))) {}

    /// The game started as the executable starts it, with its configuration from server (a
    /// server where nothing listens: the packaged copy).
    void StartTheGame(const std::string& server) {
        app::RegisterScenes(engine());
        tracking::MakeServices(engine());  // made before the start, to hear all it sends
        events = support::RecordEvents(engine());
        ASSERT_TRUE(app::StartGame(engine(), app::kFirstScene, server));
    }
    /// The game closed and started again on the same data folder.
    void RestartTheGame(const std::string& server) {
        MakeEngine();
        StartTheGame(server);
    }
    void Serve(const json& changes) { configServer.SetAnswer({200, Document(changes)}); }

    /// One frame of the headless loop: the answers of requests already sent are waited for.
    void Frame() {
        engine().http().WaitIdle(std::chrono::seconds(6));
        engine().RunFrame();
    }
    /// Frames until done holds, at most 20 s of game time; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 30 * 20 && !done(); ++frame) {
            Frame();
        }
        return done();
    }
    bool RunUntilLoaded() {
        return RunUntil([this] { return !events->Parameters("LoadConfig_Success").empty(); });
    }

    [[nodiscard]] bool CoverShown() {
        const ui::GameConfigManager* manager = ui::GameConfigManager::Running(engine());
        return manager != nullptr && manager->mask && manager->mask->activeInHierarchy();
    }
    [[nodiscard]] std::string SceneName() const { return engine().activeScene()->name(); }
    [[nodiscard]] bool Shown(const char* path) {
        const engine::GameObject* o = engine().Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    [[nodiscard]] std::string Caption(const std::string& path) {
        const engine::GameObject* caption = engine().Find(path + "/Text");
        return caption != nullptr ? caption->GetComponent<engine::Text>()->text : "(none)";
    }
    ads::AdManager& adverts() { return *ads::AdManager::Instance(engine()); }
    redpacket::RedPacketManager& redPackets() { return *redpacket::RedPacketManager::Instance(engine()); }
    [[nodiscard]] int LogLines(const std::string& text) const {
        return log().Count(std::nullopt, text, support::LogCapture::Match::Start);
    }
    /// Where the line that starts with text comes in the log; -1 when it never came.
    [[nodiscard]] long LogPosition(const std::string& text) const {
        const auto lines = log().lines();
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&text](const auto& line) { return line.second.starts_with(text); });
        return found == lines.end() ? -1 : static_cast<long>(found - lines.begin());
    }

    support::ConfigServer configServer;
    std::shared_ptr<support::EventRecorder> events;

private:
    static support::EngineSetup Setup(support::EngineSetup setup) {
        setup.dataFolder = true;
        return setup;
    }
};

// --- the journey ----------------------------------------------------------------------------

TEST_F(StartupTest, AFreshStartShowsTheCoverThenTheHomeScreenWithTheConfiguredCaptions) {
    StartTheGame(support::DeadBaseUrl());
    Frame();
    EXPECT_TRUE(CoverShown()) << "the first frame is covered";
    EXPECT_TRUE(ui::GameUIManager::Instance(engine())->IsHomeState()) << "the home screen opens below it";
    EXPECT_EQ(events->Parameters("LoadConfig_Start"), Strings{""});
    // Around the first scene: the maker's tracker, the error reporter, the scene, then the manager's start.
    EXPECT_LT(LogPosition("Create singleton object: DuvoDataTracker"), LogPosition("错误日志汇报系统初始化"));
    EXPECT_LT(LogPosition("错误日志汇报系统初始化"), LogPosition("Scene loaded: main"));
    EXPECT_LT(LogPosition("Scene loaded: main"), LogPosition("构造被调用"));
    EXPECT_LT(LogPosition("构造被调用"), LogPosition("Start Load Config!"));

    // Nothing answers: the packaged copy is in place at once.
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(SceneName(), "main");
    EXPECT_TRUE(Shown(kPlay) && Shown(kClassic)) << "the packaged copy offers both modes";
    EXPECT_EQ(Caption(kPlay), "开始游戏");
    EXPECT_EQ(Caption(kClassic), "经典玩法") << "the configured caption, not the language file's";
    EXPECT_EQ(events->Parameters("LoadConfig_Success"), Strings{"time=0"});
    EXPECT_TRUE(events->Parameters("LoadConfigFailed").empty());
    EXPECT_EQ(engine().prefs().GetInt(ui::GameConfigManager::UrlsKey, -1), 0) << "one group to draw from";
    EXPECT_TRUE(redPackets().isInit);
    EXPECT_EQ(redPackets().canGetCashLimit, 100);
    EXPECT_EQ(redPackets().fakerPackName, "com.twofold.game");
    EXPECT_TRUE(adverts().IsInitialized());
    EXPECT_TRUE(adverts().needShowBanner);
    EXPECT_NE(engine().FindPersistent<ads::ReenterAd>(), nullptr);
    EXPECT_EQ(LogLines("init UmengDataTracker!!!"), 1) << "the application record has a umengKey";
    EXPECT_EQ(LogLines("key=tipShowed, value=False"), 1) << "the packaged tip condition is evaluated";

    // The configuration's splash advert comes first; once it is over, the home screen is the player's.
    auto splashShown = [this] {
        return support::AdPlatformOf(engine()).network().Views().fullScreen.has_value();
    };
    ASSERT_TRUE(RunUntil(splashShown));
    ASSERT_TRUE(RunUntil([&] { return !splashShown(); }));
    Tap(kPlay);
    RunSeconds(1);
    EXPECT_EQ(events->Parameters("ChooseGame"), Strings{"game=1"});
    EXPECT_FALSE(ui::GameUIManager::Instance(engine())->IsHomeState()) << "the shooter starts";

    // The next start shows the splash of the advertising record this one cached, before loading.
    const std::string splash = "local-splash";
    RestartTheGame(support::DeadBaseUrl());
    Frame();
    EXPECT_FALSE(adverts().IsInitialized());
    EXPECT_EQ(ads::AdPlatform::Instance(engine())->network().LoadRequests(splash), 1);
}

// What the configuration manager sets up, in its order: the second analytics tracker once the
// analytics have started (so it never hears their start), and the red packets and the banner
// before the finishing steps (the success event, the tip condition, advertising).
TEST_F(StartupTest, TheStartUpStepsComeInTheirOrder) {
    StartTheGame(support::DeadBaseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_LT(LogPosition("当前urlsIndex为："), LogPosition("key=tipShowed"));
    EXPECT_LT(LogPosition("key=tipShowed"), LogPosition("Initialize Ad:uparpu"));
    EndEngine();
    std::ifstream umeng(dataDir() / "analytics" / "umeng.jsonl");
    Strings heard;
    for (std::string line; std::getline(umeng, line);) {
        heard.push_back(json::parse(line).at("event").get<std::string>());
    }
    EXPECT_NE(std::find(heard.begin(), heard.end(), "LoadConfig_Success"), heard.end());
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "EnterGame"), heard.end())
        << "registered after the start";
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "LoadConfig_Start"), heard.end());
}

// The cover takes every touch while it is up; the success event counts whole seconds.
TEST_F(StartupTest, TheCoverTakesTouchesUntilTheConfigurationArrives) {
    configServer.SetAnswer({200, Document({}), /*stall=*/true});
    StartTheGame(configServer.baseUrl());
    RunSeconds(2.7f);  // the server holds its answer meanwhile
    EXPECT_TRUE(CoverShown());
    ASSERT_TRUE(Shown(kPlay)) << "the packaged copy's buttons are ready below the cover";
    Tap(kPlay);
    EXPECT_TRUE(events->Parameters("ChooseGame").empty()) << "the cover took the touch";

    Serve({});  // the answer comes, at about 2.8 s
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(events->Parameters("LoadConfig_Success"), Strings{"time=2"});
    EXPECT_FALSE(CoverShown());
    // Advertising starts with the configuration, its splash first: skipped as a player does.
    ASSERT_TRUE(RunUntil([this] { return Shown(support::kAdvertClose); }));
    Tap(support::kAdvertClose);
    Frame();
    Tap(kPlay);
    EXPECT_EQ(events->Parameters("ChooseGame"), Strings{"game=1"});
}

TEST_F(StartupTest, AutoEnterOpensTheClassicModeWhoseStartTakesTheCoverAway) {
    Serve({{"autoEnter", true}, {"showGame", {1, 0}}});
    StartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntil([this] { return SceneName() == classic::kSceneName; }));
    EXPECT_EQ(events->Parameters("ChooseGame"), Strings{"game=0"});
    EXPECT_TRUE(CoverShown()) << "up until the classic mode starts";
    Frame();
    EXPECT_FALSE(CoverShown());
    EXPECT_TRUE(redPackets().isInit);
    EXPECT_TRUE(adverts().IsInitialized());
}

// Entering a mode the configuration does not offer would open nothing and keep the cover up.
TEST_F(StartupTest, AutoEnterWithoutTheClassicModeShowsTheHomeScreen) {
    Serve({{"autoEnter", true}, {"showGame", {0, 1}}, {"showGameBtnText", {"Classic!", "Shooter!"}}});
    StartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    Frame();
    EXPECT_EQ(SceneName(), "main");
    EXPECT_FALSE(CoverShown());
    EXPECT_TRUE(Shown(kPlay));
    EXPECT_FALSE(Shown(kClassic));
    EXPECT_EQ(Caption(kPlay), "Shooter!");
    EXPECT_EQ(LogLines("GameConfigManager: autoEnter asks for the classic mode"), 1);
    EXPECT_TRUE(adverts().IsInitialized());
}

TEST_F(StartupTest, AShortModeListKeepsTheClassicButton) {
    Serve({{"autoEnter", false}, {"showGame", json::array()}, {"showGameBtnText", json::array()}});
    StartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    Frame();
    EXPECT_TRUE(Shown(kClassic)) << "entry 0 defaults to shown";
    EXPECT_FALSE(Shown(kPlay)) << "entry 1 defaults to hidden";
    EXPECT_EQ(Caption(kClassic), "经典玩法");
}

// --- red packets ------------------------------------------------------------------------------

TEST_F(StartupTest, TheServerGroupIsDrawnOnceAndKeptForTheInstallation) {
    const json groups = DeadGroups({"a", "b", "c"});
    Serve({{"Urls", groups}});
    auto groupInUse = [&] {
        for (int group = 0; group < 3; ++group) {
            if (redPackets().url == groups[group]["urls"][0].get<std::string>()) {
                return group;
            }
        }
        return -1;
    };
    StartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    const int drawn = engine().prefs().GetInt(ui::GameConfigManager::UrlsKey, -1);
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 3);
    EXPECT_EQ(groupInUse(), drawn);
    EXPECT_EQ(LogLines("当前urls的长度为3"), 1);
    EXPECT_TRUE(redPackets().isOpenLog);

    // Later runs use the kept group (here one the draw would not give) and draw nothing.
    const int kept = (drawn + 1) % 3;
    engine().prefs().SetInt(ui::GameConfigManager::UrlsKey, kept);
    RestartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(groupInUse(), kept);
    EXPECT_EQ(LogLines("当前urls的长度为3"), 1) << "no second draw";

    // A kept group the configuration no longer has is drawn again, and kept.
    engine().prefs().SetInt(ui::GameConfigManager::UrlsKey, 7);
    RestartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    const int redrawn = engine().prefs().GetInt(ui::GameConfigManager::UrlsKey, -1);
    EXPECT_TRUE(redrawn >= 0 && redrawn < 3) << redrawn;
    EXPECT_EQ(groupInUse(), redrawn);
    EXPECT_EQ(LogLines("GameConfigManager: the kept cash server group 7 is not one of the 3 configured"), 1);
}

// The packaged copy speaks for the player's server: its cash servers, like the reports and the
// red-packet document, are on the server the player named, never on the packaged address.
TEST_F(StartupTest, WhenOnlyThePackagedCopyServesEveryServiceIsOnTheNamedServer) {
    configServer.SetAnswer({500, ""});
    StartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_TRUE(redPackets().isInit);
    std::string server = configServer.baseUrl();
    server.pop_back();  // its trailing '/'
    EXPECT_EQ(redPackets().url, server);
    EXPECT_EQ(redPackets().remoteConfigUrl, server + "/duvo/redpacket/{0}.json");
    EXPECT_EQ(redPackets().localConfig.remoteUrl, Strings{server});
    EXPECT_EQ(tracking::EventReport::GetInstance(engine()).severUrl, server + "/event");
    EXPECT_FALSE(configServer.queries().empty()) << "the configuration is asked for there too";
}

TEST_F(StartupTest, WithRedPacketsOffNoServerGroupIsDrawn) {
    Serve({{"openCashRed", false}});
    StartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_FALSE(engine().prefs().HasKey(ui::GameConfigManager::UrlsKey));
    EXPECT_FALSE(redPackets().isInit);
    EXPECT_TRUE(adverts().IsInitialized());
}

// --- the tip condition and advertising ----------------------------------------------------------

// The condition is evaluated with the player's values; one that cannot be evaluated is logged
// and stops nothing else: the re-enter service and advertising start all the same.
TEST_F(StartupTest, TheTipConditionIsEvaluatedAndABadOneStopsNothingElse) {
    struct Case {
        const char* name;
        std::string condition;
        int valueLines;  // "key=" lines logged by the evaluation
        bool failed;
    };
    const Case cases[] = {
        {"empty: skipped", "", 0, false},
        {"tipShowed stored as 3 is true", "tipShowed && currentLevel = 1", 5, false},
        {"not an expression", "currentLevel != 3", 5, true},
        {"a megabyte of !", std::string(1 << 20, '!'), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        MakeEngine();
        engine().prefs().SetInt("tipShowed", 3);
        Serve({{"tipCondition", c.condition}});
        StartTheGame(configServer.baseUrl());
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(LogLines("key="), c.valueLines);
        if (c.valueLines > 0) {
            EXPECT_EQ(LogLines("key=tipShowed, value=True"), 1);
            EXPECT_EQ(LogLines("key=currentLevel, value=1"), 1) << "\"OpenLevel\" defaults to 1";
        }
        EXPECT_EQ(LogLines("GameConfigManager.ParseGameConfig: the tip condition cannot be evaluated"),
                  c.failed ? 1 : 0);
        EXPECT_FALSE(CoverShown());
        EXPECT_NE(engine().FindPersistent<ads::ReenterAd>(), nullptr);
        EXPECT_TRUE(adverts().IsInitialized());
    }
}

TEST_F(StartupTest, AnUnreadableRemoteDocumentIsReportedOnceAndThePackagedCopyServes) {
    configServer.SetAnswer({200, "<html>not a configuration</html>"});
    StartTheGame(configServer.baseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    // The remote document is asked for again from now on, and each unreadable answer is reported.
    Strings untilLoaded = events->Names();
    untilLoaded.erase(std::find(untilLoaded.begin(), untilLoaded.end(), "LoadConfig_Success"),
                      untilLoaded.end());
    EXPECT_EQ(std::count(untilLoaded.begin(), untilLoaded.end(), "LoadConfigFailed"), 1);
    EXPECT_EQ(events->Parameters("LoadConfigFailed").front(), "time=0");
    EXPECT_FALSE(CoverShown());
}

// --- an application record without the usage analytics key ------------------------------------

/// The packaged resources with the application record's umengKey emptied; every other file is a
/// link to the packaged one.
struct AssetsWithoutUmengKey {
    AssetsWithoutUmengKey() {
        for (const auto& entry : std::filesystem::directory_iterator(kAssets)) {
            if (entry.path().filename() != "Configs") {
                std::filesystem::create_symlink(entry.path(), dir / entry.path().filename());
            }
        }
        std::filesystem::create_directories(dir / "Configs");
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / "Configs")) {
            if (entry.path().filename() != "AppConfig.json") {
                std::filesystem::create_symlink(entry.path(), dir / "Configs" / entry.path().filename());
            }
        }
        json record = ReadJsonFile(kAssets / "Configs/AppConfig.json");
        record["umengKey"] = "";
        std::ofstream(dir / "Configs/AppConfig.json") << record.dump();
    }
    support::TempDir dir{"assets-without-umeng"};
};

class StartupWithoutUmengTest : protected AssetsWithoutUmengKey, public StartupTest {
protected:
    StartupWithoutUmengTest() : StartupTest({.assetsDir = dir.path()}) {}
};

TEST_F(StartupWithoutUmengTest, NoUsageAnalyticsTrackerIsRegistered) {
    StartTheGame(support::DeadBaseUrl());
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(LogLines("没有友盟"), 1);
    EXPECT_EQ(LogLines("init UmengDataTracker!!!"), 0);
    EXPECT_TRUE(adverts().IsInitialized()) << "the rest of the start goes on";
}

}  // namespace

// The maker's tracker end to end: the start-up hook registers it, the fan-out and the focus
// notices reach it, and its event documents arrive at a real report server on this machine.
#include "tracking/DuvoDataTracker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ReportServer.h"
#include "TrackingFixture.h"
#include "config/AppConfig.h"
#include "engine/net/HttpClient.h"
#include "tracking/DataTrackingManager.h"
#include "tracking/StartupHooks.h"
#include "tracking/report/ReportEndpoints.h"

namespace tracking {
namespace {

using namespace std::chrono_literals;

// Drives the tracker through a whole run and compares what a loopback server receives with what
// was sent. StartGame points the engine at that server, installs the hooks and starts the
// analytics; PublishRemote then opens the switches and a frame lets the initial event out. Posts
// complete in the background, so a test calls Settle before it reads the server, and between
// events whose order it checks.
class MakerTrackerTest : public TrackingTest {
protected:
    /// Start-up as the game runs it: the report server, the hooks, then the analytics.
    void StartGame(ReportServer& server) {
        ReportEndpoints::SetReportServer(engine(), server.baseUrl());
        InstallStartupHooks(engine());
        DataTrackingManager::Instance(engine())->Init(config::AppConfig::Instance(engine()), "en");
        Settle();
    }
    // A timeout fails the test but returns only from this helper, so the caller's next lines still
    // run.
    void Settle() { ASSERT_TRUE(engine().http().WaitIdle(10s)); }
    /// The event names of the documents posted so far.
    static std::vector<std::string> EventNames(ReportServer& server) {
        std::vector<std::string> names;
        for (const std::string& payload : server.Payloads("/event")) {
            names.push_back(nlohmann::json::parse(payload)["eventName"]);
        }
        return names;
    }
    // Valid only after StartGame, as the hooks do the registering. The lookup is repeated on each
    // call, so it follows the engine that Restart makes.
    DuvoDataTracker& tracker() { return *DuvoDataTracker::Registered(engine()); }
};

TEST_F(MakerTrackerTest, DocumentsCarryTheirKeysInOrder) {
    ReportServer server;
    StartGame(server);
    PublishRemote({.openDataTracker = true, .openDataTrackerBase = true});
    engine().RunFrame();  // the initial event goes on the first frame that allows it
    Settle();
    // No frame runs between this reading and the event, so the manual clock stands still and the
    // document must carry exactly this time.
    const std::string eventMillis = std::to_string(engine().NowMillis());
    DataTrackingManager::trackEvent(engine(), "ChooseGame", EventParameters{{"game", "0"}, {"a", ""}});
    Settle();
    DataTrackingManager::trackEvent(engine(), "Interstitial_RequestShow");
    Settle();

    const auto payloads = server.Payloads("/event");
    ASSERT_EQ(payloads.size(), 3u);
    // Documents are compared as text, not as parsed JSON, so a change in key order fails too. The
    // initial event carries allUserInfo, the later ones the shorter userInfo.
    EXPECT_EQ(payloads[0], R"({"eventName":"DuvoDataTracker_Init","userInfo":)" +
                               tracker().allUserInfo.dump() + R"(,"parameters":{}})");
    const std::string idfa = tracker().userInfo["idfa"];
    EXPECT_EQ(payloads[1],
              R"({"eventName":"ChooseGame","userInfo":{"identifier":"com.twofold.game","idfa":")" + idfa +
                  R"(","currentTimeMillis":")" + eventMillis + R"("},"parameters":{"game":"0","a":""}})");
    // An event sent without parameters still has an empty object under "parameters".
    EXPECT_TRUE(payloads[2].ends_with(R"(,"parameters":{}})")) << payloads[2];
    EXPECT_EQ(CountLines(engine::LogLevel::Debug, "####Duvo DataTracker: eventId:ChooseGame"), 1);
    EXPECT_EQ(
        CountLines(engine::LogLevel::Debug, "Duvo DataTracker: eventId:ChooseGame, params:" + payloads[1]),
        1);
}

TEST_F(MakerTrackerTest, EachKindOfEventNeedsItsSwitch) {
    struct Case {
        RemoteSwitches switches;
        std::vector<std::string> posted;
    };
    // The switches work independently: openDataTracker governs the initial event and ChooseGame,
    // openDataTrackerBase the two focus events. With only the second on, ChooseGame is dropped and
    // both focus events still arrive.
    const Case cases[] = {
        {{.openDataTracker = false, .openDataTrackerBase = false}, {}},
        {{.openDataTracker = true, .openDataTrackerBase = false}, {"DuvoDataTracker_Init", "ChooseGame"}},
        {{.openDataTracker = false, .openDataTrackerBase = true}, {"Base_Backstage", "Base_Reception"}},
        {{.openDataTracker = true, .openDataTrackerBase = true},
         {"DuvoDataTracker_Init", "ChooseGame", "Base_Backstage", "Base_Reception"}},
    };
    for (const Case& c : cases) {
        // A new engine and a new server for each case, so neither an initial event already sent
        // nor earlier posts carry over.
        Restart();
        ReportServer server;
        StartGame(server);  // "EnterGame" and "Base_StartGame" come before the configuration: dropped
        EXPECT_TRUE(server.Bodies("/event").empty());
        PublishRemote(c.switches);
        engine().RunFrames(3);
        Settle();
        DataTrackingManager::trackEvent(engine(), "ChooseGame", EventParameters{{"game", "1"}});
        Settle();
        // Losing focus gives Base_Backstage, regaining it Base_Reception.
        engine().NotifyFocus(false);
        Settle();
        engine().NotifyFocus(true);
        Settle();
        EXPECT_EQ(EventNames(server), c.posted) << "openDataTracker " << c.switches.openDataTracker
                                                << ", openDataTrackerBase " << c.switches.openDataTrackerBase;
    }
}

TEST_F(MakerTrackerTest, TheInitialEventIsSentOncePerRun) {
    ReportServer server;
    StartGame(server);
    // Frames that pass before the configuration must neither send the initial event nor use it up.
    engine().RunFrames(5);
    PublishRemote({.openDataTracker = true});
    engine().RunFrames(5);
    PublishRemote({.openDataTracker = true});  // a configuration published again
    engine().RunFrames(5);
    Settle();
    EXPECT_EQ(EventNames(server), (std::vector<std::string>{"DuvoDataTracker_Init"}));

    // The data folder and the server both outlive the restart: the second initial event shows that
    // sending is not remembered on disk, and the list holds both runs' events.
    Restart();
    StartGame(server);
    PublishRemote({.openDataTracker = true});
    engine().RunFrames(2);
    Settle();
    EXPECT_EQ(EventNames(server), (std::vector<std::string>{"DuvoDataTracker_Init", "DuvoDataTracker_Init"}));
}

}  // namespace
}  // namespace tracking

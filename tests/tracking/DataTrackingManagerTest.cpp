// The event fan-out: registered trackers, the analytics services' records, the keys of the
// application record, and the identity the maker's tracker and the error reporter carry.
#include "tracking/DataTrackingManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "TrackingFixture.h"
#include "config/AppConfig.h"
#include "engine/prefs/Preferences.h"
#include "tracking/DuvoDataTracker.h"
#include "tracking/StartupHooks.h"
#include "tracking/UmengDataTracker.h"
#include "tracking/report/ErrorReport.h"

namespace tracking {
namespace {

using engine::LogLevel;

// One call as a tracker heard it. The optional parameters keep an event sent without any (nullopt)
// apart from one sent with an empty map.
struct Received {
    std::string tracker;
    std::string event;
    std::string label;
    std::optional<EventParameters> parameters;
};

/// Writes down what it is told; one class per N, as the fan-out keeps one tracker per class.
template <int N>
class RecordingTracker final : public DataTracker {
public:
    // The list belongs to the test and is held by reference, so several trackers write into the
    // same one and the order between them can be checked.
    explicit RecordingTracker(std::vector<Received>& received) : received_(received) {}
    void init(const std::string&) override {}
    void trackEvent(std::string_view eventName, std::string_view label,
                    const std::optional<EventParameters>& parameters) override {
        // N doubles as the tracker's name in the list: RecordingTracker<2> writes "R2".
        received_.push_back(
            {"R" + std::to_string(N), std::string(eventName), std::string(label), parameters});
    }
    void trackLevel(std::string_view type, std::string_view level) override {
        // A level call shares the struct with events: the type goes into event and the level into
        // label, so "BattleStart", "2" is stored as event "BattleStart" with label "2".
        received_.push_back({"R" + std::to_string(N), std::string(type), std::string(level), std::nullopt});
    }

private:
    std::vector<Received>& received_;
};

// Fails on both kinds of call. The two messages differ so that the error lines expected in the log
// show which call failed.
class ThrowingTracker final : public DataTracker {
public:
    void init(const std::string&) override {}
    void trackEvent(std::string_view, std::string_view, const std::optional<EventParameters>&) override {
        throw std::runtime_error("tracker down");
    }
    void trackLevel(std::string_view, std::string_view) override { throw std::runtime_error("no levels"); }
};

class DataTrackingManagerTest : public TrackingTest {
protected:
    // Looked up at each call instead of being kept, so that no pointer to a manager is carried
    // over a Restart.
    DataTrackingManager& manager() { return *DataTrackingManager::Instance(engine()); }
    // Init sends an "EnterGame" event of its own, which the tests have to count among the events
    // they send themselves.
    void InitFromRecord() { manager().Init(config::AppConfig::Instance(engine()), "en"); }

    std::vector<Received> received_;
};

TEST_F(DataTrackingManagerTest, TrackersHearEveryEventInRegistrationOrderPastAFailingOne) {
    // The failing tracker stands between the two recorders: R2 can hear an event only if the
    // exception of the one before it is caught inside the loop over the trackers.
    manager().RegisterTracker(std::make_shared<RecordingTracker<1>>(received_));
    manager().RegisterTracker(std::make_shared<ThrowingTracker>());
    manager().RegisterTracker(std::make_shared<RecordingTracker<2>>(received_));

    DataTrackingManager::trackEvent(engine(), "ChooseGame", EventParameters{{"game", "1"}});
    DataTrackingManager::trackEvent(engine(), "Interstitial_RequestShow");

    // Two events times two recorders make four entries; the failing tracker adds none. Entries 0
    // and 1 belong to the first event, 2 and 3 to the second.
    ASSERT_EQ(received_.size(), 4u);
    const char* expected[][2] = {{"R1", "ChooseGame"},
                                 {"R2", "ChooseGame"},
                                 {"R1", "Interstitial_RequestShow"},
                                 {"R2", "Interstitial_RequestShow"}};
    for (std::size_t i = 0; i < received_.size(); ++i) {
        EXPECT_EQ(received_[i].tracker, expected[i][0]) << i;
        EXPECT_EQ(received_[i].event, expected[i][1]) << i;
    }
    EXPECT_EQ(received_[0].parameters, (EventParameters{{"game", "1"}}));
    EXPECT_EQ(received_[2].parameters, std::nullopt) << "an event without parameters has none";
    EXPECT_EQ(CountLines(LogLevel::Error, "[ThrowingTracker] failed on ChooseGame: tracker down"), 1);
    // The log writes the parameters with a space after the colon, unlike the compact dump() text
    // that the service records are compared with.
    EXPECT_EQ(CountLines(LogLevel::Debug,
                         "+++++++++++++++++++++trackEvent:ChooseGame, jsonParams:{\"game\": \"1\"}"),
              1);
    EXPECT_EQ(
        CountLines(LogLevel::Debug, "+++++++++++++++++++++trackEvent:Interstitial_RequestShow, jsonParams:"),
        1);

    manager().trackLevel("BattleStart", "2");
    // Levels pass the failing tracker in the same way: the four entries from before plus R1 and R2
    // make six.
    ASSERT_EQ(received_.size(), 6u);
    EXPECT_EQ(received_[4].tracker, "R1");
    EXPECT_EQ(received_[5].tracker, "R2");
    EXPECT_EQ(CountLines(LogLevel::Error, "trackLevel: the tracker [ThrowingTracker] failed: no levels"), 1);
}

TEST_F(DataTrackingManagerTest, ServicesRecordEventsWithLabelAndParametersInTheCallersOrder) {
    // Stored before the first event, because the label is checked on every event the tracker
    // receives, "BeforeInit" included.
    engine().prefs().SetString("userLabel", "UserB");
    manager().RegisterTracker(std::make_shared<RecordingTracker<1>>(received_));
    DataTrackingManager::trackEvent(engine(), "BeforeInit");  // the services are not started yet
    InitFromRecord();
    DataTrackingManager::trackEvent(engine(), "CanShowReward",
                                    EventParameters{{"canShow", "True"}, {"numCount", ""}});
    DataTrackingManager::trackEvent(engine(), "RewardVideo_ReqeustShow");

    // The trackers heard everything, with the stored user label.
    ASSERT_EQ(received_.size(), 4u);
    EXPECT_EQ(received_[0].event, "BeforeInit");
    EXPECT_EQ(received_[1].event, "EnterGame");
    for (const Received& r : received_) {
        EXPECT_EQ(r.label, "UserB") << r.event;
    }

    const auto events = Calls("talkingdata", "onEvent");
    // One fewer than the tracker heard: "BeforeInit" was sent before the service started and is
    // not delivered later. That leaves "EnterGame", "CanShowReward" and "RewardVideo_ReqeustShow".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "EnterGame");
    EXPECT_TRUE(events[0]["parameters"].is_null()) << "recorded by name alone";
    EXPECT_EQ(events[1]["event"], "CanShowReward");
    EXPECT_EQ(events[1]["label"], "UserB");
    // The empty numCount has to arrive as an empty string, not be dropped or turned into null.
    EXPECT_EQ(events[1]["parameters"].dump(), R"({"canShow":"True","numCount":""})");
    EXPECT_TRUE(events[2]["parameters"].is_null());

    const auto tracked = Calls("trackingio", "setEvent");
    ASSERT_EQ(tracked.size(), 3u);
    EXPECT_EQ(tracked[1]["event"], "CanShowReward");
    // The attribution service starts after "EnterGame" and gets every later event with a map.
    const auto attributed = Calls("appflyers", "trackEvent");
    ASSERT_EQ(attributed.size(), 2u);
    EXPECT_EQ(attributed[0]["parameters"].dump(), R"({"canShow":"True","numCount":""})");
    // The same event without parameters is an empty map here but null in the talkingdata record
    // above.
    EXPECT_EQ(attributed[1]["parameters"].dump(), "{}");
    for (const auto& line : Record("talkingdata")) {
        EXPECT_TRUE(line["time"].is_number_integer());
    }
}

TEST_F(DataTrackingManagerTest, InitStartsTheServicesWithTheRecordsKeysAndNeverWritesAKey) {
    InitFromRecord();
    InitFromRecord();  // once only

    // The calls each service must have recorded, in order; the settings listed before "start" have
    // to be made before it. The closing onEvent and setEvent are Init's own "EnterGame", which
    // appflyers lacks because it starts later.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"talkingdata", {"setLogEnabled", "start", "setExceptionReportEnabled", "onEvent"}},
        {"trackingio", {"start", "setEvent"}},
        {"appflyers", {"setDevKey", "setAppID", "start"}},
        {"rangersapplog", {"start", "setLogEnabled", "setPlayTrackingEnabled"}},
    };
    for (const auto& [service, calls] : expected) {
        // The whole record is compared, so a call repeated by the second Init would fail here as
        // well as a missing one.
        std::vector<std::string> seen;
        for (const auto& line : Record(service)) {
            seen.push_back(line["call"]);
        }
        EXPECT_EQ(seen, calls) << service;
    }
    // The complete parameter object is compared, so an added field, such as a key, would fail the
    // test.
    EXPECT_EQ(Calls("talkingdata", "start")[0]["parameters"].dump(), R"({"channel":"default"})");
    EXPECT_EQ(Calls("appflyers", "setAppID")[0]["parameters"].dump(), R"({"appId":"com.twofold.game"})");
    EXPECT_EQ(Calls("appflyers", "start")[0]["parameters"].dump(),
              R"({"callbackObject":"DataTrackingManager"})");
    EXPECT_EQ(CountLines(LogLevel::Warning, "DataTrackingManager.Init: already started"), 1);

    // Every key of the packaged record starts with "local-": none is in a record or the log.
    manager().RegisterTracker(
        std::make_shared<UmengDataTracker>(engine(), config::AppConfig::Instance(engine())->umengKey));
    DataTrackingManager::trackEvent(engine(), "Uparpu_Banner_Show", EventParameters{{"position", "home"}});
    // Goes through whatever files the folder holds instead of a list of services, so the record of
    // a service added later is searched as well.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir() / "analytics")) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("local-"), std::string::npos) << entry.path();
    }
    for (const std::string& line : LogText()) {
        EXPECT_EQ(line.find("local-"), std::string::npos) << line;
    }
}

TEST_F(DataTrackingManagerTest, ASecondTrackerOfAClassIsRefusedAndTheFirstKept) {
    manager().RegisterTracker(std::make_shared<UmengDataTracker>(engine(), "first-key"));
    // What counts is the class, not the key: a different key does not make it a different tracker.
    manager().RegisterTracker(std::make_shared<UmengDataTracker>(engine(), "second-key"));
    EXPECT_EQ(CountLines(LogLevel::Error, "Tracker [UmengDataTracker] has been registered!"), 1);
    // Two lines for two trackers: the refused one writes its init line as well.
    EXPECT_EQ(CountLines(LogLevel::Debug, "init UmengDataTracker!!!"), 2);

    DataTrackingManager::trackEvent(engine(), "RewardBusyTimeout");
    const auto events = Calls("umeng", "event");
    ASSERT_EQ(events.size(), 1u) << "only the first tracker hears events";
    EXPECT_EQ(events[0]["event"], "RewardBusyTimeout");
    EXPECT_EQ(events[0]["parameters"].dump(), "{}");
    EXPECT_EQ(events[0]["label"], "") << "the label is not passed on";
}

TEST_F(DataTrackingManagerTest, UmengTrackerMapsBattleLevels) {
    manager().RegisterTracker(std::make_shared<UmengDataTracker>(engine(), "key"));
    // "Other" stands before the last pair to show that an unknown type is skipped without stopping
    // the levels after it.
    const char* levels[][2] = {
        {"BattleStart", "3"}, {"BattleFinish", "3"}, {"Other", "9"}, {"BattleFail", "4"}};
    for (const auto& [type, level] : levels) {
        manager().trackLevel(type, level);
    }
    std::vector<std::string> seen;
    for (const auto& line : Record("umeng")) {
        // The start call is left out before the level is read, as the level is taken as a string
        // from every call that remains.
        if (line["call"] != "start") {
            seen.push_back(line["call"].get<std::string>() + " " +
                           line["parameters"]["level"].get<std::string>());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"startLevel 3", "finishLevel 3", "failLevel 4"}));
}

TEST_F(DataTrackingManagerTest, TheEndOfTheServiceStopsTheUsageAnalytics) {
    InitFromRecord();
    // Ends the engine the services ran in. Init is not called on the new one, so the last line of
    // the record is still the old run's.
    Restart();
    EXPECT_EQ(Record("talkingdata").back()["call"], "stop");
}

TEST_F(DataTrackingManagerTest, IdentityValuesStayTheSameAcrossRestarts) {
    // regex_match has to match the whole string, so this also fixes the length at 32 digits.
    const std::regex hex32("[0-9a-f]{32}");
    const std::regex androidId("([0-9a-f]{16})?");  // empty on a machine without an id
    // Installs the hooks first, since they register the tracker that is looked up next. The pair
    // holds copies, so the values of the first run can still be compared after the Restart.
    const auto identity = [this] {
        InstallStartupHooks(engine());
        const DuvoDataTracker* tracker = DuvoDataTracker::Registered(engine());
        EXPECT_NE(tracker, nullptr);
        return std::make_pair(tracker->allUserInfo, ErrorReport::Instance(engine()).userInfo());
    };
    const auto [all, block] = identity();

    std::vector<std::string> keys;
    for (const auto& [key, value] : all.items()) {
        keys.push_back(key);
        EXPECT_TRUE(value.is_string()) << key;
    }
    // Compared as a list: a missing key, an extra one or a changed order fails.
    EXPECT_EQ(keys, (std::vector<std::string>{"device", "deviceModel", "operatingSystem", "version", "idfa",
                                              "internet", "currentTimeMillis", "identifier", "udid"}));
    EXPECT_EQ(all["device"], "android");
    EXPECT_EQ(all["version"], "1.0.0");
    EXPECT_EQ(all["identifier"], "com.twofold.game");
    // Equal to the millisecond, so nothing that moves the engine's clock may come between
    // identity() and this line.
    EXPECT_EQ(all["currentTimeMillis"], std::to_string(engine().NowMillis()));
    // Depends on the machine the test runs on, so both answers are accepted.
    EXPECT_TRUE(all["internet"] == "NotReachable" || all["internet"] == "ReachableViaLocalAreaNetwork");
    const std::string udid = all["udid"];
    const std::string idfa = all["idfa"];
    EXPECT_TRUE(std::regex_match(udid, hex32)) << udid;
    EXPECT_TRUE(std::regex_match(idfa, androidId)) << idfa;
    // The short form has just these two fields, in this order; idfa stays in it even when it is
    // empty.
    EXPECT_EQ(DuvoDataTracker::Registered(engine())->userInfo.dump(),
              nlohmann::ordered_json({{"identifier", "com.twofold.game"}, {"idfa", idfa}}).dump());
    // The IMEI line is always expected, with nothing after the colon.
    EXPECT_EQ(block, "APPIdentifier:com.twofold.game\nAppVersion:1.0.0\nUDID:" + udid + "\nIDFA:" + idfa +
                         "\nIMEI:");

    InstallStartupHooks(engine());  // once per run: nothing is registered twice
    EXPECT_EQ(CountLines(LogLevel::Error, "has been registered!"), 0);

    Restart();
    const auto [allAgain, blockAgain] = identity();
    // Only the two ids are compared, because the full set also holds the time and the network
    // state, which may differ between runs. The error reporter's block has neither and is compared
    // whole.
    EXPECT_EQ(allAgain["udid"], udid);
    EXPECT_EQ(allAgain["idfa"], idfa);
    EXPECT_EQ(blockAgain, block);
}

}  // namespace
}  // namespace tracking

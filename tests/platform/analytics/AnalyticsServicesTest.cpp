// The local analytics recorders: one JSON line per accepted call, keys kept out, events only
// while a service runs, and a record that cannot be written said once.
#include "platform/analytics/AnalyticsServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace platform_analytics {
namespace {

class AnalyticsServicesTest : public ::testing::Test {
protected:
    // folder_ is built from dir_, which is declared before it and so exists by now.
    AnalyticsServicesTest() : folder_(dir_.path() / "data") {}

    RecorderOptions Options() {
        RecorderOptions options;
        options.folder = folder_;
        // The clock is read through this at each call, so moving now_ in a test changes the time
        // of the next line. A service must not outlive the fixture it points back to.
        options.nowMillis = [this] { return now_; };
        options.onProblem = [this](const std::string& problem) { problems_.push_back(problem); };
        return options;
    }
    [[nodiscard]] std::vector<std::string> Lines(const std::string& service) const {
        std::vector<std::string> lines;
        // A file that doesn't exist leaves the stream failed and the loop unentered, so a service
        // that wrote nothing gives an empty list.
        std::ifstream in(folder_ / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    support::TempDir dir_{"analytics"};
    std::filesystem::path folder_;  // made by the recorders themselves
    std::int64_t now_ = 1'767'225'600'000;
    std::vector<std::string> problems_;
};

TEST_F(AnalyticsServicesTest, OneLinePerCallWithTimeCallEventLabelAndParameters) {
    TalkingDataService service(Options());
    // Unlike an event, this setting is recorded before the start: it is the first expected line,
    // while "dropped" is missing from them.
    service.SetLogEnabled(true);
    service.OnEvent("dropped");  // before the start
    ASSERT_TRUE(service.StartWithAppKey("secret-key", "default"));
    now_ += 250;
    service.OnEvent("EnterGame");
    // The byte 0xff is not valid UTF-8, which the JSON library by default refuses to write out
    // with an exception. The record holds the replacement character instead.
    service.OnEvent("ChooseGame", "UserA", {{"game", "1"}, {"b", "\xff"}});
    service.StopRecording();
    service.OnEvent("after the stop");

    EXPECT_EQ(service.recordFile(), folder_ / "analytics" / "talkingdata.jsonl");
    // Calls without parameters get null, not an empty object. The start line carries the channel
    // but not the key.
    const std::vector<std::string> expected = {
        R"({"time":1767225600000,"call":"setLogEnabled","event":"","label":"","parameters":{"enabled":"true"}})",
        R"({"time":1767225600000,"call":"start","event":"","label":"","parameters":{"channel":"default"}})",
        R"({"time":1767225600250,"call":"onEvent","event":"EnterGame","label":"","parameters":null})",
        R"({"time":1767225600250,"call":"onEvent","event":"ChooseGame","label":"UserA","parameters":{"game":"1","b":"�"}})",
        R"({"time":1767225600250,"call":"stop","event":"","label":"","parameters":null})",
    };
    EXPECT_EQ(Lines("talkingdata"), expected);
    EXPECT_TRUE(problems_.empty());
}

TEST_F(AnalyticsServicesTest, KeysAreNeverRecordedAndAnEmptyKeyStartsNothing) {
    AppFlyersService attribution(Options());
    attribution.SetDevKey("dev-secret");
    attribution.SetAppID("com.twofold.game");
    ASSERT_TRUE(attribution.Start("dev-secret", "DataTrackingManager"));
    attribution.TrackEvent("Uparpu_Banner_Show", {{"position", "home"}});

    TrackingIOService tracking(Options());
    EXPECT_FALSE(tracking.Start("", "default"));
    EXPECT_FALSE(tracking.started());
    tracking.SetEvent("EnterGame");

    const auto lines = Lines("appflyers");
    // The four lines are the two setters, the start and the event, so lines[3] below is the event.
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
    EXPECT_EQ(nlohmann::json::parse(lines[0])["call"], "setDevKey");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["parameters"].dump(), R"({"position":"home"})");
    EXPECT_TRUE(Lines("trackingio").empty());
}

TEST_F(AnalyticsServicesTest, ARecordThatCannotBeWrittenIsSaidOnce) {
    std::filesystem::create_directories(folder_);
    // A plain file of that name makes creating the folder fail. The temporary stream is closed at
    // the end of the statement.
    std::ofstream(folder_ / "analytics") << "a file where the folder should be";
    UmengService service(Options());
    ASSERT_TRUE(service.Start("key", "default"));
    service.Event("one", {});
    service.Event("two", {});
    // The start and both events each fail to be written, yet one problem is reported, and Start()
    // still returned true.
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("The umeng record is not kept: cannot create"), std::string::npos)
        << problems_[0];

    // Once the folder can be made, writing goes on.
    std::filesystem::remove(folder_ / "analytics");
    service.Event("three", {});
    // One line, not four: what was lost during the failure isn't written later.
    ASSERT_EQ(Lines("umeng").size(), 1u);
    EXPECT_NE(Lines("umeng")[0].find("\"three\""), std::string::npos);
}

TEST_F(AnalyticsServicesTest, WithoutAFolderNothingIsWritten) {
    RecorderOptions options = Options();
    options.folder.clear();
    RangersAppLogService service(options);
    EXPECT_TRUE(service.Start("id", "default"));
    EXPECT_TRUE(service.recordFile().empty());
    // Just the copy in the options was cleared; folder_ still holds its path, so this checks that
    // nothing was created where the other tests write.
    EXPECT_FALSE(std::filesystem::exists(folder_));
}

}  // namespace
}  // namespace platform_analytics

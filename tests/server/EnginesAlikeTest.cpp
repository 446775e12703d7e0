// Both engines answer alike, byte for byte: the same play against a server on SQLite and one on
// PostgreSQL, with the same clock and draws, gets the same answers and the same console.
#include <gtest/gtest.h>

#include <regex>

#include "ServerFixture.h"

namespace server {
namespace {

using harness::FrameReport;
using harness::GameClient;
using harness::ManualClock;
using harness::RunningServer;
using harness::TempDir;

/// Every answer of one scripted session, in order; order ids (random by design) masked.
std::string Transcript(const Settings& settings) {
    // The server takes its time from this clock, so the times in its answers depend on the script
    // and not on how fast an engine runs. It is declared before the server, which keeps a pointer
    // to it, and so outlives it.
    ManualClock clock;
    RunningServer server(settings, &clock);
    std::string transcript;
    // Records the status and body of each answer, so a difference in an error counts as much as
    // one in a success. A request that gets no answer is written down too instead of ending the
    // session.
    const auto note = [&](const std::string& what, const httplib::Result& answer) {
        transcript +=
            what + " " + (answer ? std::to_string(answer->status) + " " + answer->body : "no answer") + "\n";
        // One second more than the 60 the policy asks for between grants, so the waiting time does
        // not hold back the next request.
        clock.Advance(61'000);
    };
    // Shaped like a UUID, but its third group does not begin with 4, so the mask for order ids at
    // the end leaves it alone. The test can then tell whether the console shows it shortened or
    // whole.
    GameClient alice(server, "1f0e2d3c-4b5a-6978-8796-a5b4c3d2e1f0-1714568700000");
    GameClient bob(server, "udid-bob");
    for (GameClient* game : {&alice, &bob}) {
        const nlohmann::json login = {{"device", "android"},      {"deviceidfa", "idfa-" + game->udid()},
                                      {"appversion", "1.0.0"},    {"deviceudid", game->udid()},
                                      {"gamePackage", "com.a.b"}, {"realGamePackage", "com.a.b"}};
        note("login", game->Post("login", login.dump()));
    }
    // Repeated because a grant depends on the draws: several rounds let the balance grow towards
    // the withdrawal threshold and make a difference in the draws visible.
    for (int i = 0; i < 5; ++i) {
        note("look", alice.Post("look/ad/v2", R"({"currentPassedID":-1})"));
        note("open", alice.Post("cash/v2", "{}"));
    }
    note("open again", alice.Post("cash/v2", "{}"));
    note("record", alice.Post("cash/record/v2", "{}"));
    // Joined as text and not built as JSON, so the amount reaches the server as written: first
    // 1000, then 10.0.
    const std::string form = R"(,"aliPayAccount":"a@b.c","phoneNumber":"13800138000","realName":"张三"})";
    note("withdraw", alice.Post("cash/trigger/v2", R"({"cashNum":1000)" + form));
    note("withdraw", alice.Post("cash/trigger/v2", R"({"cashNum":10.0)" + form));
    note("record", alice.Post("cash/record/v2", "{}"));
    note("pass", bob.Post("game/pass/v2", R"({"passedID":7})"));
    note("spin", bob.Post("turntable/trigger/v2", "{}"));
    // This device has never logged in. The answer to a stranger must agree between the engines as
    // well.
    note("stranger", GameClient(server, "udid-nobody").Post("cash/v2", "{}"));
    httplib::Client reports = server.Client();
    for (const char* name : {"EnterGame", "GameOver", "EnterGame"}) {
        const std::string event =
            std::string(R"({"eventName":")") + name + R"(","userInfo":{},"parameters":{}})";
        note("event", reports.Post("/event", FrameReport(event), ""));
    }
    // A device's first run, over two days: its sessions, checks, impressions and funnel.
    const std::pair<const char*, nlohmann::json> run[] = {
        {"DuvoDataTracker_Init", nlohmann::json::object()},
        {"ChooseGame", {{"game", "1"}}},
        {"CanShowReward", {{"canShow", "True"}, {"numCount", "1"}}},
        {"Uparpu_RewardedVideo_Show", {{"position", "WatchAD"}}},
        {"CanShowInterstitial", {{"canShow", "False"}, {"numCount", "1"}}},
        {"RewardError", {{"unit:no fill", "3"}}},
        {"Base_Backstage", nlohmann::json::object()},
    };
    for (int day = 0; day < 2; ++day) {
        for (const auto& [name, parameters] : run) {
            // The idfa is the one Alice sent at login, which ties these events to her device. The
            // device's clock is read from the manual clock, so it moves on by 61 seconds with each
            // event.
            const nlohmann::json event = {
                {"eventName", name},
                {"userInfo",
                 {{"idfa", "idfa-" + alice.udid()}, {"currentTimeMillis", std::to_string(clock.Now())}}},
                {"parameters", parameters}};
            note("event", reports.Post("/event", FrameReport(event.dump()), ""));
        }
        // Puts the second round on the next day, so the device counts as one that came back and
        // retention has something to show.
        clock.Advance(86'400'000);
    }
    note("open on day 2", alice.Post("cash/v2", "{}"));
    // One version comes twice and the newer one first, so the engines must agree on removing
    // duplicates and on the order in which versions are listed.
    for (const char* version : {"1.0.1", "1.0.0", "1.0.1"}) {
        note("error",
             reports.Post("/MusicError", FrameReport(harness::ErrorReportText("boom", "at A", version)), ""));
    }
    // The views come last, when the play is stored: rows that an engine returns in an order of its
    // own would show up here as a difference.
    for (const char* view : {"/dashboard", "/dashboard/adverts", "/dashboard/red-packets",
                             "/dashboard/errors", "/dashboard/config"}) {
        note(view, reports.Get(view));
    }
    // Order ids are random by design, and each server has a port of its own.
    transcript = std::regex_replace(
        transcript, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"),
        "ORDER-ID");
    return std::regex_replace(transcript, std::regex("127\\.0\\.0\\.1:[0-9]+"), "ADDRESS");
}

TEST(EnginesAlikeTest, TheSamePlayGetsTheSameAnswersByteForByte) {
    TempDir dir;
    Settings onSqlite = harness::TestSettings(dir.path());
    onSqlite.database = (dir.path() / "alike.sqlite").string();
    onSqlite.policy.minAmount = 30;
    onSqlite.policy.maxAmount = 2000;
    // Chance and a wide span of amounts make the answers depend on the draws; a fixed amount at
    // 100 percent would hide draws used in a different order.
    onSqlite.policy.chancePercent = 70;
    onSqlite.policy.minSecondsBetweenGrants = 60;
    onSqlite.policy.withdrawalThreshold = 10 * kFenPerYuan;
    // Copied after the policy is set, so the two runs differ in their database and nothing else.
    Settings onPostgres = onSqlite;
    onPostgres.database = harness::TestDatabase(dir.path());

    const std::string sqlite = Transcript(onSqlite);
    EXPECT_EQ(Transcript(onPostgres), sqlite);
    // Two transcripts full of the same errors would be equal too. These searches make sure that
    // the play reached a withdrawal and that the views drew their data.
    EXPECT_NE(sqlite.find("\"isCash\":true"), std::string::npos) << "the play reaches a withdrawal";
    EXPECT_NE(sqlite.find("1f0e2d3c…"), std::string::npos) << "the console shows installations shortened";
    EXPECT_NE(sqlite.find("id=\"funnel\""), std::string::npos) << "the device's first run is drawn";
    EXPECT_NE(sqlite.find("id=\"retention\""), std::string::npos);
    EXPECT_EQ(sqlite.find("4b5a-6978"), std::string::npos) << "and never whole";
}

}  // namespace
}  // namespace server

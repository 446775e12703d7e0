// The reports rolled up as they arrive, on either engine: a device's sessions by its own clock,
// its days and its cohort's retention, the first run's steps in order (the last one from the cash
// protocol, through the login), events by detail with the load errors they count, red packets by
// day, error reports by condition; and a database of the earlier schema rolled up the same way.
#include <gtest/gtest.h>

#include <random>

#include "ServerFixture.h"
#include "server/store/Rollup.h"
#include "server/store/postgres/PgConnection.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace server {
namespace {

using harness::FrameReport;
using harness::GameClient;
using harness::ManualClock;
using harness::RunningServer;
using harness::TempDir;
using nlohmann::json;

constexpr std::int64_t kMinute = 60'000;

class RollupTest : public ::testing::Test {
protected:
    RollupTest() : settings_(harness::TestSettings(dir_.path())) {}

    /// The server's clock at the start of a day of the test, 10:00 UTC.
    std::int64_t DayStart(int day) const { return (DayOf(kStart) + day) * kDayMs + 10 * 60 * kMinute; }

    /// One report of the device, sent at `deviceMs` by its own clock (the server's is set to the same).
    void Report(RunningServer& server, const std::string& device, const std::string& name,
                std::int64_t deviceMs, const json& parameters = json::object()) {
        clock_.Set(deviceMs);
        const json event = {{"eventName", name},
                            {"userInfo", {{"idfa", device}, {"currentTimeMillis", std::to_string(deviceMs)}}},
                            {"parameters", parameters}};
        const httplib::Result answer = server.Client().Post("/event", FrameReport(event.dump()), "");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
    }

    /// A week of two devices: sessions, a return on day 1 and day 7, the first run, red packets.
    void PlayTheWeek(RunningServer& server) {
        const std::int64_t t = DayStart(0);
        Report(server, "d1", "DuvoDataTracker_Init", t);
        Report(server, "d1", "ChooseGame", t + kMinute, {{"game", "1"}});
        Report(server, "d1", "CanShowReward", t + 4 * kMinute, {{"canShow", "True"}, {"numCount", "1"}});
        Report(server, "d1", "Uparpu_RewardedVideo_Show", t + 5 * kMinute, {{"position", "WatchAD"}});
        // Out of order: the continue's video before the first game ended does not count as a step.
        Report(server, "d1", "CanShowInterstitial", t + 6 * kMinute,
               {{"canShow", "False"}, {"numCount", "1"}});
        Report(server, "d1", "RewardError", t + 7 * kMinute, {{"unit:no fill", "3"}, {"unit:timeout", "2"}});
        Report(server, "d1", "Base_Backstage", t + 10 * kMinute);
        Report(server, "d1", "Uparpu_Banner_Show", t + 11 * kMinute,
               {{"position", ""}});  // in the background
        Report(server, "d1", "Base_Reception", t + 120 * kMinute);
        Report(server, "d1", "Uparpu_RewardedVideo_Show", t + 125 * kMinute, {{"position", "WatchAD"}});
        Report(server, "d1", "ChooseGame", t + 160 * kMinute,
               {{"game", "0"}});  // 35 minutes on: a new session
        Report(server, "d1", "Base_Backstage", t + 165 * kMinute);
        Report(server, "d2", "CanShowReward", t + 30 * kMinute, {{"canShow", "False"}, {"numCount", "1"}});
        Report(server, "d2", "DuvoDataTracker_Init", t + 31 * kMinute);
        Report(server, "d2", "DuvoDataTracker_Init", t + 32 * kMinute);  // a start within its session
        Report(server, "d1", "DuvoDataTracker_Init", DayStart(1));
        Report(server, "d1", "DuvoDataTracker_Init", DayStart(7));
        // The players of both devices open a red packet; only d1 had taken the steps before it.
        clock_.Set(DayStart(7) + kMinute);
        for (const char* device : {"d1", "d2"}) {
            GameClient game(server, std::string("udid-") + device);
            game.Login(device);
            game.EarnRedPacket();
        }
    }

    struct Rolled {
        std::vector<DeviceDay> days;
        std::vector<std::int64_t> funnel;
        std::vector<CashDay> cash;
        std::vector<EventDay> events;
        ErrorSummary errors;
        DashboardTotals totals;
    };
    Rolled Read() const {
        const DayRange week{DayOf(kStart), DayOf(kStart) + 7};
        return harness::OpenTestStore(settings_)->Read([&](Records& records) {
            return Rolled{records.DeviceDays(week), records.Funnel(week), records.CashDays(week),
                          records.EventDays(week),  records.Errors(week), records.Totals()};
        });
    }

    static constexpr std::int64_t kStart = 1'714'521'600'000;  // 2024-05-01 00:00 UTC
    TempDir dir_;
    Settings settings_;
    ManualClock clock_;
};

TEST_F(RollupTest, DevicesSessionsRetentionAndTheFirstRun) {
    {
        RunningServer server(settings_, &clock_);
        PlayTheWeek(server);
        const httplib::Result error = server.Client().Post(
            "/MusicError", FrameReport(harness::ErrorReportText("boom", "at A (a.cpp:1)", "1.0.1")), "");
        ASSERT_TRUE(error && error->status == 200);
    }
    const Rolled r = Read();
    ASSERT_EQ(r.days.size(), 8u);
    const DeviceDay& first = r.days[0];
    EXPECT_EQ(first.active, 2);
    EXPECT_EQ(first.newDevices, 2);
    // d1: the start, the return to the foreground, and the report after 35 quiet minutes; d2: one.
    EXPECT_EQ(first.sessions, 4);
    // d1: 10 minutes, then 5 before the quiet and 5 after it; d2: the minute between its starts.
    EXPECT_EQ(first.sessionMs, 21 * kMinute);
    EXPECT_EQ(first.retained1, 1);
    EXPECT_EQ(first.retained7, 1);
    EXPECT_EQ(first.retained30, 0);
    EXPECT_EQ(r.days[1].active, 1);
    EXPECT_EQ(r.days[1].newDevices, 0);
    EXPECT_EQ(r.days[2].active, 0);
    EXPECT_EQ(r.days[7].active, 1);
    EXPECT_EQ(r.days[7].sessions, 1);
    // Both loaded the configuration; d1 went on in order (its continue counted the second time).
    EXPECT_EQ(r.funnel, (std::vector<std::int64_t>{2, 1, 1, 1, 1}));

    std::map<std::string, std::pair<std::int64_t, std::int64_t>> day0;  // name/detail → events, tally
    for (const EventDay& e : r.events) {
        if (e.day == DayOf(kStart)) {
            day0[e.name + "/" + e.detail] = {e.events, e.tally};
        }
    }
    EXPECT_EQ(day0["CanShowReward/True"], std::make_pair(std::int64_t{1}, std::int64_t{1}));
    EXPECT_EQ(day0["CanShowReward/False"], std::make_pair(std::int64_t{1}, std::int64_t{1}));
    EXPECT_EQ(day0["Uparpu_RewardedVideo_Show/WatchAD"], std::make_pair(std::int64_t{2}, std::int64_t{2}));
    EXPECT_EQ(day0["RewardError/"], std::make_pair(std::int64_t{1}, std::int64_t{5}))
        << "the errors it counts";
    EXPECT_EQ(day0["ChooseGame/0"].first, 1);

    EXPECT_EQ(r.cash[7].granted, 2);
    EXPECT_EQ(r.cash[7].opened, 2);
    EXPECT_EQ(r.cash[7].openedFen, 2 * harness::kTestPacketFen);
    EXPECT_EQ(r.totals.devices, 2);
    EXPECT_EQ(r.totals.events, 17);
    EXPECT_EQ(r.errors.conditions, 1);
    ASSERT_EQ(r.errors.top.size(), 1u);
    EXPECT_EQ(r.errors.top[0].stackTrace, "at A (a.cpp:1)");
    EXPECT_EQ(r.errors.perDay[7], 1);
}

TEST_F(RollupTest, ADatabaseOfTheEarlierSchemaIsRolledUpTheSameWay) {
    {
        RunningServer server(settings_, &clock_);
        PlayTheWeek(server);
        for (const char* condition : {"boom", "bang", "boom"}) {
            const httplib::Result error = server.Client().Post(
                "/MusicError", FrameReport(harness::ErrorReportText(condition, "at A")), "");
            ASSERT_TRUE(error && error->status == 200);
        }
    }
    const Rolled live = Read();
    // What an earlier server left: the same raw tables, none of the roll-ups.
    const char* forget =
        "DROP TABLE devices; DROP TABLE day_devices; DROP TABLE day_events; DROP TABLE day_funnel;"
        " DROP TABLE day_cash; DROP TABLE error_groups; DROP TABLE error_days; DROP TABLE error_versions;"
        " DROP TABLE config_versions; DROP INDEX players_by_last_seen;";
    if (harness::OnPostgres()) {
        PgConnection db(settings_.database);
        db.Exec(forget);
        db.Exec("UPDATE schema_version SET version = 1");
    } else {
        SqliteDatabase db(settings_.database);
        db.Exec(forget);
        db.Exec("PRAGMA user_version = 1");
    }
    const Rolled again = Read();
    ASSERT_EQ(again.days.size(), live.days.size());
    for (std::size_t d = 0; d < live.days.size(); ++d) {
        const DeviceDay& a = live.days[d];
        const DeviceDay& b = again.days[d];
        EXPECT_EQ(std::tie(a.active, a.newDevices, a.sessions, a.sessionMs, a.retained1, a.retained7),
                  std::tie(b.active, b.newDevices, b.sessions, b.sessionMs, b.retained1, b.retained7))
            << "day " << d;
    }
    EXPECT_EQ(again.funnel, live.funnel);
    EXPECT_EQ(again.events.size(), live.events.size());
    EXPECT_EQ(again.cash[7].openedFen, live.cash[7].openedFen);
    EXPECT_EQ(again.totals.events, live.totals.events);
    EXPECT_EQ(again.totals.openedFen, again.totals.withdrawnFen + again.totals.balancesFen);
    EXPECT_EQ(again.errors.conditions, 2);
    EXPECT_EQ(again.errors.top[0].count, 2);
}

TEST_F(RollupTest, AConditionTooLongToIndexIsGroupedAllTheSame) {
    RunningServer server(settings_, &clock_);
    clock_.Set(DayStart(0));
    std::string condition;  // random letters, which no compression makes short
    std::mt19937 random(5);
    for (int i = 0; i < 6000; ++i) {
        condition += static_cast<char>('a' + random() % 26);
    }
    for (int i = 0; i < 2; ++i) {
        const httplib::Result error =
            server.Client().Post("/MusicError", FrameReport(harness::ErrorReportText(condition, "at A")), "");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->status, 200) << error->body;
    }
    const Rolled r = Read();
    ASSERT_EQ(r.errors.top.size(), 1u);
    EXPECT_EQ(r.errors.top[0].count, 2);
    EXPECT_EQ(r.errors.top[0].condition, condition);
}

}  // namespace
}  // namespace server

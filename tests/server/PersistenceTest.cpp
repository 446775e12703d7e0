// What the server has stored is there after it restarts, and a stopped server keeps nothing
// half-written.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "server/dashboard/DashboardData.h"
#include "server/store/Store.h"
#include "server/store/postgres/PgConnection.h"
#include "server/store/sqlite/SqliteDatabase.h"

namespace server {
namespace {

using harness::FrameReport;
using harness::GameClient;
using harness::RunningServer;
using harness::TempDir;
using harness::TestSettings;
using nlohmann::json;

TEST(PersistenceTest, PlayersMoneyOrdersAndReportsSurviveARestart) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    settings.policy.withdrawalThreshold = 2 * harness::kTestPacketFen;
    json firstLogin;
    std::string orderId;
    {
        RunningServer server(settings);
        GameClient game(server, "udid-restart");
        firstLogin = game.Login();
        for (int i = 0; i < 3; ++i) {
            game.EarnRedPacket();
        }
        orderId = game.Withdraw(50)["uuid"];
        ASSERT_EQ(game.Call("look/ad/v2", "{}")["hasRedPacket"], true);
        httplib::Client reports = server.Client();
        reports.Post("/event", FrameReport(R"({"eventName":"EnterGame","userInfo":{},"parameters":{}})"), "");
        reports.Post("/MusicError", FrameReport(harness::ErrorReportText("boom", "trace")), "");
    }
    RunningServer restarted(settings);
    GameClient game(restarted, "udid-restart");
    const json login = game.Login();
    EXPECT_EQ(login["id"], firstLogin["id"]);
    EXPECT_DOUBLE_EQ(login["sumCash"].get<double>(), 25.0);
    EXPECT_EQ(login["hasRedPacket"], true) << "the waiting red packet is still waiting";
    EXPECT_EQ(game.Call("cash/record/v2")["uuid"], orderId);
    EXPECT_DOUBLE_EQ(game.Call("cash/v2")["sumCash"].get<double>(), 50.0);

    const DashboardTotals totals = harness::StoredTotals(settings);
    EXPECT_EQ(totals.events, 1);
    EXPECT_EQ(totals.errorReports, 1);
    EXPECT_EQ(totals.players, 1);
}

TEST(PersistenceTest, ADatabaseFromANewerServerIsRefused) {
    TempDir dir;
    const std::string location = harness::TestDatabase(dir.path());
    static_cast<void>(OpenStore(location));
    if (harness::OnPostgres()) {
        PgConnection(location).Exec("UPDATE schema_version SET version = 99");
    } else {
        SqliteDatabase(location).Exec("PRAGMA user_version = 99");
    }
    try {
        static_cast<void>(OpenStore(location));
        FAIL() << "a newer schema was opened";
    } catch (const DatabaseError& refused) {
        EXPECT_NE(std::string(refused.what()).find("newer server"), std::string::npos) << refused.what();
    }
}

TEST(PersistenceTest, AnUnusableConfigurationDocumentStopsTheStart) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    const struct {
        const char* content;
        const char* message;
    } cases[] = {{"{", "is not a JSON object"},
                 {"{}", "has no \"configs\" array"},
                 {R"({"configs":[1]})", "entry that is not an object"}};
    for (const auto& c : cases) {
        settings.configDocument = dir.path() / "config.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the server reads it. Opening it again in the next round empties the file first.
        std::ofstream(settings.configDocument) << c.content;
        try {
            // Construction alone has to fail; Run is never called here.
            TwofoldServer server(settings);
            ADD_FAILURE() << c.content;
        } catch (const std::runtime_error& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos) << refused.what();
        }
    }
    settings.configDocument = dir.path() / "missing.json";
    EXPECT_THROW(TwofoldServer{settings}, std::runtime_error);
}

}  // namespace
}  // namespace server

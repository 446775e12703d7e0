// The documents the game downloads, the report endpoints, and who may see the dashboard.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "server/TwofoldServer.h"
#include "server/dashboard/DashboardData.h"
#include "server/store/Rollup.h"
#include "server/store/Store.h"

namespace server {
namespace {

using harness::FrameReport;
using harness::RunningServer;
using harness::TempDir;
using harness::TestSettings;
using nlohmann::json;

// Gives each test a running server with a directory and database settings of its own, so the
// counts a test reads back come from its own reports.
class DocumentsAndReportsTest : public ::testing::Test {
protected:
    DocumentsAndReportsTest() : settings_(TestSettings(dir_.path())), server_(settings_) {}

    // Sends the body exactly as given. Tests add the frame themselves, which lets them post bodies
    // that lack one.
    httplib::Result PostReport(const std::string& path, const std::string& body) {
        httplib::Client client = server_.Client();
        return client.Post(path.c_str(), body, "");
    }
    /// What the console shows of today.
    DashboardData Stored() {
        // Reads through a store opened with the server's settings, so a test checks what was
        // really stored and not just what the server answered. The range is the single day of the
        // call.
        const std::int64_t today = DayOf(SystemMillis());
        return LoadDashboardData(*harness::OpenTestStore(settings_), {today, today}, SystemMillis());
    }

    // The order of these members matters: they are built from top to bottom, so the directory
    // exists before the settings name it and the settings before the server reads them.
    // Destruction runs the other way, and the server is gone before the directory it works in.
    TempDir dir_;
    Settings settings_;
    RunningServer server_;
};

TEST_F(DocumentsAndReportsTest, ConfigurationPointsTheGameAtThisServer) {
    httplib::Client client = server_.Client();
    const httplib::Result answer = client.Get("/config?version=1.0.0&time=1714568700000");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const json served = json::parse(answer->body);
    std::ifstream packaged(std::filesystem::path(TWOFOLD_ASSETS_DIR) / "Configs/GameConfig/GameConfig.json");
    json expected = json::parse(packaged);
    // Each entry of the packaged file gets this server's address as its one URL. Comparing the
    // whole documents afterwards proves that the server replaces the Urls and leaves the rest as
    // packaged.
    for (auto& entry : expected["configs"]) {
        entry["Urls"] = json::array({{{"urls", {server_.Url()}}}});
    }
    EXPECT_EQ(served, expected);
}

TEST_F(DocumentsAndReportsTest, RedPacketDocumentForBothModes) {
    httplib::Client client = server_.Client();
    for (const char* path : {"/duvo/redpacket/1.1.0.json", "/duvo/redpacket/test/1.1.0.json"}) {
        const httplib::Result answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        ASSERT_EQ(answer->status, 200) << path;
        // Both paths give the same document: the test mode differs in its address, not in its
        // content.
        EXPECT_EQ(json::parse(answer->body), json({{"remoteUrl", {server_.Url()}}, {"getCashLimit", 100}}));
    }
    // None of these names a version: the first is a word, the second climbs out of the directory,
    // and the third has nothing between two dots. They answer 404 like a document that does not
    // exist.
    for (const char* path :
         {"/duvo/redpacket/latest.json", "/duvo/redpacket/../1.1.0.json", "/duvo/redpacket/1..1.json"}) {
        const httplib::Result answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
}

TEST_F(DocumentsAndReportsTest, EventsAreStoredByName) {
    // Times are written as strings, as the values of parameters must be; a number there is
    // refused, as the malformed reports show.
    const json event = {{"eventName", "LoadConfig_Success"},
                        {"userInfo", {{"identifier", "com.twofold.game"}, {"currentTimeMillis", "1"}}},
                        {"parameters", {{"time", "2"}}}};
    for (int i = 0; i < 3; ++i) {
        const httplib::Result answer = PostReport("/event", FrameReport(event.dump()));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200) << answer->body;
    }
    // A large document arrives in the long frame.
    json large = event;
    large["eventName"] = "Base_StartGame";
    // The padding makes the document far larger than the first three, so the other frame length is
    // used while the event itself stays valid.
    large["parameters"]["padding"] = std::string(40000, 'p');
    EXPECT_EQ(PostReport("/event", FrameReport(large.dump()))->status, 200);

    const DashboardData data = Stored();
    EXPECT_EQ(data.totals.events, 4);
    // The list has one row for each name, the most frequent first: three reports of one name and
    // one of the other make the total of 4. The size is asserted before the rows are indexed.
    ASSERT_EQ(data.otherEvents.size(), 2u);
    EXPECT_EQ(data.otherEvents[0].name, "LoadConfig_Success");
    EXPECT_EQ(data.otherEvents[0].count, 3);
    EXPECT_EQ(data.otherEvents[1].name, "Base_StartGame");
}

TEST_F(DocumentsAndReportsTest, MalformedReportsAreRefusedAndStoreNothing) {
    // A complete event document, so the first case is refused for its missing frame alone.
    const std::string good = R"({"eventName":"EnterGame","userInfo":{},"parameters":{}})";
    // The framed events go wrong one step at a time: not JSON, not an object, no name, an empty
    // name, a name that is no string, a parameter that is no string, and userInfo that is no
    // object. The error reports fail by their form, by a byte that is not UTF-8, and by their
    // frame. The zero bytes are built with a count, because a plain literal would end at the first
    // of them.
    const struct {
        const char* path;
        std::string body;
    } cases[] = {
        {"/event", good},
        {"/event", FrameReport("not json")},
        {"/event", FrameReport("[]")},
        {"/event", FrameReport(R"({"userInfo":{},"parameters":{}})")},
        {"/event", FrameReport(R"({"eventName":"","parameters":{}})")},
        {"/event", FrameReport(R"({"eventName":3})")},
        {"/event", FrameReport(R"({"eventName":"a","parameters":{"n":1}})")},
        {"/event", FrameReport(R"({"eventName":"a","userInfo":"x"})")},
        {"/MusicError", FrameReport("something went wrong")},
        {"/MusicError", FrameReport(harness::ErrorReportText("bad \xff byte", "trace"))},
        {"/MusicError", harness::ErrorReportText("no frame", "trace")},
        {"/MusicError", std::string(4, '\0')},
    };
    for (const auto& c : cases) {
        const httplib::Result answer = PostReport(c.path, c.body);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, 400) << c.path << " " << c.body;
        // A refusal carries its reason as JSON, so the answer can be read the same way whatever
        // was wrong.
        EXPECT_TRUE(json::parse(answer->body)["error"].is_string());
    }
    // Read once after the twelve cases: a refused report that still left a row would show in these
    // totals.
    const DashboardData data = Stored();
    EXPECT_EQ(data.totals.events, 0);
    EXPECT_EQ(data.totals.errorReports, 0);
}

TEST_F(DocumentsAndReportsTest, ErrorReportsAreGroupedByCondition) {
    // The first condition comes from two versions, with another condition in between, so grouping
    // must go by the text and not by neighbouring reports.
    const struct {
        const char* condition;
        const char* version;
        int times;
    } reports[] = {{"NullReferenceException: board", "1.0.0", 3},
                   {"网络连接失败!", "1.0.0", 1},
                   {"NullReferenceException: board", "1.1.0", 1}};
    for (const auto& r : reports) {
        for (int i = 0; i < r.times; ++i) {
            // The trace changes with each repeat, which must not split the group.
            const std::string text =
                harness::ErrorReportText(r.condition, "at Step " + std::to_string(i), r.version);
            const httplib::Result answer = PostReport("/MusicError", FrameReport(text));
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->status, 200) << answer->body;
        }
    }
    const DashboardData data = Stored();
    EXPECT_EQ(data.totals.errorReports, 5);
    EXPECT_EQ(data.errors.conditions, 2);
    ASSERT_EQ(data.errors.top.size(), 2u);
    EXPECT_EQ(data.errors.top[0].condition, "NullReferenceException: board");
    // The 3 reports of 1.0.0 and the 1 of 1.1.0 fall into one group, whose versions are joined in
    // a list. With the single report of the other condition this makes 5 reports and 2 conditions,
    // the larger group first.
    EXPECT_EQ(data.errors.top[0].count, 4);
    EXPECT_EQ(data.errors.top[0].appVersions, "1.0.0, 1.1.0");
    // The four reports bring the traces Step 0, 1, 2 and 0 again, and the group shows one of them,
    // not a list.
    EXPECT_EQ(data.errors.top[0].stackTrace, "at Step 0");
    EXPECT_EQ(data.errors.top[1].condition, "网络连接失败!");
    EXPECT_EQ(data.errors.top[1].count, 1);
}

TEST_F(DocumentsAndReportsTest, UnknownPathsAndOversizedBodiesAnswerJson) {
    httplib::Client client = server_.Client();
    const httplib::Result unknown = client.Post("/cash/v3", "{}", "");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_EQ(json::parse(unknown->body)["error"], "no such endpoint");
    // Two MiB is over the server's limit. The size is refused with 413, where a small body without
    // a frame would get 400.
    const httplib::Result huge = client.Post("/event", std::string(2 * 1024 * 1024, 'x'), "");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    EXPECT_EQ(json::parse(huge->body)["error"], "the body is larger than the server accepts");
}

TEST_F(DocumentsAndReportsTest, DashboardIsForThisMachineOnly) {
    httplib::Client client = server_.Client();
    const httplib::Result page = client.Get("/dashboard");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // With this default the browser blocks whatever kind of content the policy does not allow by
    // name, a second barrier behind the escaping of stored texts.
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"),
              std::string::npos);
    // A page elsewhere that renames its host to this address is still refused.
    const httplib::Result renamed = client.Get("/dashboard", {{"Host", "attacker.example:8787"}});
    ASSERT_TRUE(renamed);
    // The connection comes from this machine in both requests, so the address cannot tell them
    // apart; the Host header does.
    EXPECT_EQ(renamed->status, 403);
}

TEST(LoopbackTest, AddressesAndHostNames) {
    for (const char* address : {"127.0.0.1", "127.3.2.1", "::1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(IsLoopbackAddress(address)) << address;
    }
    // A mapped address is judged by the IPv4 address inside it, and "1127.0.0.1" shows that
    // finding "127." somewhere in the text is not enough. An empty address is refused.
    for (const char* address : {"10.0.0.1", "192.168.1.2", "::ffff:10.0.0.1", "fe80::1", "1127.0.0.1", ""}) {
        EXPECT_FALSE(IsLoopbackAddress(address)) << address;
    }
    // The port and the brackets of an IPv6 address are left out of the comparison. An empty host
    // passes, unlike an empty address, so a request without a Host header rests on the address
    // check.
    for (const char* host : {"127.0.0.1:8787", "localhost", "localhost:80", "[::1]:8787", ""}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"example.com", "localhost.example.com:80", "127.0.0.1.example.com", "[::2]:1"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

}  // namespace
}  // namespace server

// The browser build as the server serves it at /play/, and who may read the game's answers.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "server/TwofoldServer.h"

namespace server {
namespace {

using harness::RunningServer;
using harness::TempDir;
using harness::TestSettings;

Settings PlaySettings(const TempDir& dir) {
    const std::filesystem::path play = dir.path() / "play";
    std::filesystem::create_directories(play);
    for (const char* name : {"index.html", "twofold.js", "twofold.wasm", "twofold.data"}) {
        std::ofstream(play / name) << "bytes of " << name;
    }
    std::ofstream(dir.path() / "secret.txt") << "not of the page";
    Settings settings = TestSettings(dir.path());
    settings.playFolder = play;
    settings.allowedOrigins = {"https://games.example.org"};
    return settings;
}

class PlayFilesTest : public ::testing::Test {
protected:
    PlayFilesTest() : server_(PlaySettings(dir_)) {}
    TempDir dir_;
    RunningServer server_;
};

TEST_F(PlayFilesTest, ThePageIsServedWithItsTypesIsolationAndRevalidation) {
    const struct {
        const char* path;
        const char* type;
        const char* body;
    } cases[] = {
        {"/play/", "text/html; charset=utf-8", "bytes of index.html"},
        {"/play/twofold.js", "text/javascript; charset=utf-8", "bytes of twofold.js"},
        {"/play/twofold.wasm", "application/wasm", "bytes of twofold.wasm"},
        {"/play/twofold.data", "application/octet-stream", "bytes of twofold.data"},
    };
    httplib::Client client = server_.Client();
    for (const auto& c : cases) {
        const httplib::Result answer = client.Get(c.path);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, 200) << c.path;
        EXPECT_EQ(answer->body, c.body);
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(answer->get_header_value("Cross-Origin-Opener-Policy"), "same-origin");
        EXPECT_EQ(answer->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
        EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-cache");
        const std::string etag = answer->get_header_value("ETag");
        ASSERT_FALSE(etag.empty());
        const httplib::Result again = client.Get(c.path, {{"If-None-Match", etag}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 304) << c.path;
        EXPECT_TRUE(again->body.empty());
    }
}

TEST_F(PlayFilesTest, NothingOutsideThePageFolderIsServed) {
    httplib::Client client = server_.Client();
    for (const char* path : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/.hidden",
                             "/play/missing.js", "/play/sub/index.html"}) {
        const httplib::Result answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        EXPECT_EQ(answer->body.find("not of the page"), std::string::npos) << path;
    }
}

TEST_F(PlayFilesTest, OnlyNamedOriginsMayReadTheGamesAnswers) {
    httplib::Client client = server_.Client();
    const httplib::Result named = client.Get("/config", {{"Origin", "https://games.example.org"}});
    ASSERT_TRUE(named);
    EXPECT_EQ(named->get_header_value("Access-Control-Allow-Origin"), "https://games.example.org");
    const httplib::Result other = client.Get("/config", {{"Origin", "https://elsewhere.example.com"}});
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    const httplib::Result dashboard = client.Get("/dashboard", {{"Origin", "https://games.example.org"}});
    ASSERT_TRUE(dashboard);
    EXPECT_FALSE(dashboard->has_header("Access-Control-Allow-Origin"));

    // The game's posts carry headers of their own: the browser asks first.
    const httplib::Headers preflight = {{"Origin", "https://games.example.org"},
                                        {"Access-Control-Request-Method", "POST"},
                                        {"Access-Control-Request-Headers", "deviceudid, gamepackage"}};
    const httplib::Result asked = client.Options("/login", preflight);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->status, 204);
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Origin"), "https://games.example.org");
    EXPECT_EQ(asked->get_header_value("Access-Control-Allow-Headers"), "deviceudid, gamepackage");
    EXPECT_NE(asked->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
}

TEST(PlayFolderTest, AFolderWithoutTheBuildIsRefusedAtStart) {
    TempDir dir;
    Settings settings = TestSettings(dir.path());
    settings.playFolder = dir.path() / "nothing-built-here";
    EXPECT_THROW(TwofoldServer server(settings), std::runtime_error);
}

}  // namespace
}  // namespace server

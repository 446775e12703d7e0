// The cash client's reading of queued answers, without a server: each path becomes its own
// record, a path the game does not handle is passed by, and an answer that cannot be read (or a
// login without a player) is refused, logged once per kind and pauses the game's own asks.

#include <gtest/gtest.h>

#include "redpacket/CashClient.h"
#include "redpacket/Message.h"
#include "support/EngineFixture.h"

namespace redpacket {
namespace {

constexpr std::int64_t kNow = 1'000'000;

class CashClientTest : public support::EngineTest {
protected:
    std::optional<CashAnswer> Read(const std::string& path, const std::string& body) {
        return client.Read(engine(), Message{path, body}, kNow);
    }
    CashClient client;
};

TEST_F(CashClientTest, EachPathIsReadAsItsOwnAnswer) {
    const std::pair<const char*, std::size_t> paths[] = {
        {"login", 0}, {"look/ad/v2", 1}, {"cash/v2", 2}, {"cash/trigger/v2", 3}, {"cash/record/v2", 4},
    };
    for (const auto& [path, kind] : paths) {
        SCOPED_TRACE(path);
        const auto answer = Read(path, R"({"id":7,"hasRedPacket":true})");
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->index(), kind);
    }
    EXPECT_EQ(std::get<GCLogin>(*Read("login", R"({"id":7})")).id, 7);
    EXPECT_FALSE(Read("game/pass/v2", "{}").has_value());
    EXPECT_TRUE(client.Allows(kNow));
    EXPECT_TRUE(log().Problems().empty());
}

TEST_F(CashClientTest, AnUnreadableAnswerIsLoggedOncePerKindAndPausesTheAsks) {
    EXPECT_FALSE(Read("cash/v2", "<html>portal</html>").has_value());
    EXPECT_FALSE(Read("cash/v2", "<html>portal</html>").has_value());
    EXPECT_FALSE(Read("login", R"({"hasRedPacket":false})").has_value());  // names no player
    const std::vector<std::string> problems = log().Problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("The cash server's answer to \"cash/v2\" cannot be read"), std::string::npos);
    EXPECT_NE(problems[1].find("(it names no player)"), std::string::npos);
    EXPECT_FALSE(client.Allows(kNow));
    EXPECT_TRUE(client.Allows(kNow + RequestBackoff::kFirstPauseMs));

    // A readable answer ends the pause, and the next unreadable one of its kind is told again.
    ASSERT_TRUE(Read("cash/v2", R"({"redMoney":0.3})").has_value());
    EXPECT_TRUE(client.Allows(kNow));
    log().Clear();
    EXPECT_FALSE(Read("cash/v2", "not json").has_value());
    EXPECT_EQ(log().Problems().size(), 1u);
}

}  // namespace
}  // namespace redpacket

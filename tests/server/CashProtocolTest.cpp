// The cash protocol against a running server: the answer records field by field, a player's
// way from the first login to a withdrawal, the grant policy, and every refusal.
#include <gtest/gtest.h>

#include <map>

#include "ServerFixture.h"
#include "server/store/Store.h"

namespace server {
namespace {

using harness::GameClient;
using harness::kTestPacketFen;
using harness::ManualClock;
using harness::RunningServer;
using harness::TempDir;
using harness::TestSettings;
using nlohmann::json;

/// The answer holds exactly these fields, each of its JSON type.
void ExpectRecord(const json& answer, const std::map<std::string, json::value_t>& fields) {
    // An ASSERT in a helper returns from the helper alone, so the test that called it goes on
    // after a failure here. The size check and the lookups together make the match exact: an extra
    // field shows in the size, a renamed one in its missing key.
    ASSERT_TRUE(answer.is_object()) << answer;
    EXPECT_EQ(answer.size(), fields.size()) << answer;
    for (const auto& [key, type] : fields) {
        ASSERT_TRUE(answer.contains(key)) << key << " in " << answer;
        const json& value = answer[key];
        // JSON does not tell 25 from 25.0, so an amount passes as any number. Integers go through
        // is_number_integer because the parser stores 100 as unsigned, and comparing its type with
        // number_integer would fail.
        const bool matches = type == json::value_t::number_float     ? value.is_number()
                             : type == json::value_t::number_integer ? value.is_number_integer()
                                                                     : value.type() == type;
        EXPECT_TRUE(matches) << key << " in " << answer;
    }
}

constexpr auto kInt = json::value_t::number_integer;
constexpr auto kFloat = json::value_t::number_float;
constexpr auto kBool = json::value_t::boolean;
constexpr auto kString = json::value_t::string;

// GoogleTest builds a new fixture for each test, so directory and clock start afresh. The servers
// are locals of the test bodies and are destroyed before these members, which keeps the pointer to
// clock_ valid as long as they run.
class CashProtocolTest : public ::testing::Test {
protected:
    // Returns a fresh Settings by value; a test adjusts its policy or limits before it constructs
    // the server from it.
    Settings Configured() { return TestSettings(dir_.path()); }
    TempDir dir_;
    ManualClock clock_;
};

TEST_F(CashProtocolTest, FromFirstLoginToWithdrawal) {
    Settings settings = Configured();
    settings.policy.withdrawalThreshold = 4 * kTestPacketFen;  // four red packets reach it
    RunningServer server(settings, &clock_);
    GameClient game(server, "udid-journey");

    // The first login creates the player, which is why the balance is 0 and no packet waits yet.
    const json login = game.Login();
    ExpectRecord(login, {{"id", kInt},
                         {"hasRedPacket", kBool},
                         {"sumCash", kFloat},
                         {"maxPassedID", kInt},
                         {"surplusTurntableNum", kInt}});
    EXPECT_GT(login["id"].get<int>(), 0);
    EXPECT_EQ(login["hasRedPacket"], false);
    EXPECT_EQ(login["sumCash"], 0.0);

    const json granted = game.Call("look/ad/v2", R"({"currentPassedID":-1})");
    ExpectRecord(granted, {{"hasRedPacket", kBool}});
    EXPECT_EQ(granted["hasRedPacket"], true);
    // A second login sees the waiting red packet and is the same player.
    EXPECT_EQ(game.Login()["hasRedPacket"], true);
    EXPECT_EQ(game.Login()["id"], login["id"]);

    // Opening moves the waiting packet into the balance: one test packet is 25 yuan, so the amount
    // and the new sum are equal here.
    const json opened = game.Call("cash/v2");
    ExpectRecord(opened,
                 {{"redMoney", kFloat}, {"sumCash", kFloat}, {"hasRedPacket", kBool}, {"isIndulge", kBool}});
    EXPECT_DOUBLE_EQ(opened["redMoney"].get<double>(), 25.0);
    EXPECT_DOUBLE_EQ(opened["sumCash"].get<double>(), 25.0);
    EXPECT_EQ(opened["hasRedPacket"], false);

    // Below the threshold the withdrawal is refused with a tip and nothing changes.
    const json early = game.Withdraw(100);
    ExpectRecord(early, {{"isCash", kBool}, {"surplusCash", kFloat}, {"uuid", kString}, {"TIP", kString}});
    EXPECT_EQ(early["isCash"], false);
    // The 100 yuan asked for reach the threshold of four packets, so what refuses them is the
    // balance of 25.
    EXPECT_EQ(early["TIP"], "余额不足，满100元可以提现");
    EXPECT_DOUBLE_EQ(early["surplusCash"].get<double>(), 25.0);
    // The refused withdrawal left no order, and without an order the record is a 404. Post is used
    // because the status itself is under test.
    EXPECT_EQ(game.Post("cash/record/v2", "{}")->status, 404);

    // Four more packets bring the balance from 25 to 125 yuan, so the accepted withdrawal of 100
    // leaves 25.
    for (int i = 0; i < 4; ++i) {
        game.EarnRedPacket();
    }
    const json accepted = game.Withdraw(100);
    EXPECT_EQ(accepted["isCash"], true);
    EXPECT_EQ(accepted["TIP"], "");
    EXPECT_DOUBLE_EQ(accepted["surplusCash"].get<double>(), 25.0);
    const std::string uuid = accepted["uuid"];
    EXPECT_EQ(uuid.size(), 36u);
    // In the 8-4-4-4-12 text form, 32 hex digits and 4 hyphens make 36 characters. Index 14 (8 + 1
    // + 4 + 1) is the version digit, and 4 marks a random UUID.
    EXPECT_EQ(uuid[14], '4');

    const json record = game.Call("cash/record/v2");
    ExpectRecord(record, {{"uuid", kString}, {"cashNum", kInt}, {"createTime", kString}});
    EXPECT_EQ(record["uuid"], uuid);
    EXPECT_EQ(record["cashNum"], 100);
    // The creation time travels as a string of the clock's milliseconds. The manual clock has not
    // been advanced in this test, so Now() still gives the moment of the withdrawal.
    EXPECT_EQ(record["createTime"], std::to_string(clock_.Now()));
    EXPECT_DOUBLE_EQ(game.Login()["sumCash"].get<double>(), 25.0);
}

// With no packet waiting, cash/v2 repeats the last opened amount and the unchanged sum, so a
// client whose answer was lost can ask again. A player who has opened nothing gets 0.
TEST_F(CashProtocolTest, AResentOpenShowsThePacketAgainAndAddsNothing) {
    RunningServer server(Configured(), &clock_);
    GameClient game(server, "udid-resend");
    game.Login();
    const json first = game.EarnRedPacket();
    const json again = game.Call("cash/v2");
    EXPECT_EQ(again["redMoney"], first["redMoney"]);
    EXPECT_EQ(again["sumCash"], first["sumCash"]);
    GameClient fresh(server, "udid-never-opened");
    fresh.Login();
    EXPECT_EQ(fresh.Call("cash/v2")["redMoney"], 0.0);
}

// Policy amounts are in fen and answers in yuan, so 30 to 200 becomes 0.3 to 2.0. The interval is
// in seconds, while the clock advances in milliseconds.
TEST_F(CashProtocolTest, GrantsFollowThePolicy) {
    Settings settings = Configured();
    settings.policy.minSecondsBetweenGrants = 60;
    settings.policy.minAmount = 30;
    settings.policy.maxAmount = 200;
    RunningServer server(settings, &clock_);
    GameClient game(server, "udid-policy");
    game.Login();
    const auto ask = [&] {
        return game.Call("look/ad/v2", R"({"currentPassedID":-1})")["hasRedPacket"].get<bool>();
    };

    ASSERT_TRUE(ask());
    EXPECT_TRUE(ask()) << "the waiting packet is answered again";
    // The packet has to be opened before the clock checks below: while one waits, asking is
    // answered with true whatever the interval says.
    const double amount = game.Call("cash/v2")["redMoney"];
    EXPECT_GE(amount, 0.3);
    EXPECT_LE(amount, 2.0);
    // 59 seconds are one short of the interval. The next second makes exactly 60, and the grant is
    // due at that moment, not after it.
    clock_.Advance(59'000);
    EXPECT_FALSE(ask()) << "too soon after the last grant";
    clock_.Advance(1'000);
    EXPECT_TRUE(ask());

    settings.policy.chancePercent = 0;
    TempDir other;
    // The first server keeps running until the test ends, so the second one gets a database of its
    // own.
    settings.database = harness::TestDatabase(other.path());
    RunningServer stingy(settings, &clock_);
    GameClient unlucky(stingy, "udid-unlucky");
    unlucky.Login();
    // Every round moves the clock a full interval on, so the 60 second wait cannot be what
    // refuses. That leaves the zero chance as the reason for twenty refusals.
    for (int i = 0; i < 20; ++i) {
        clock_.Advance(60'000);
        EXPECT_EQ(unlucky.Call("look/ad/v2", "{}")["hasRedPacket"], false);
    }
}

// A withdrawal sent again with the key of one that was accepted (its answer was lost on the way)
// is answered as the first was and never applied twice; another key is another withdrawal.
TEST_F(CashProtocolTest, AWithdrawalSentAgainWithItsKeyIsTakenOnce) {
    RunningServer server(Configured(), &clock_);
    GameClient game(server, "udid-retry");
    game.Login();
    // 225 yuan cover two withdrawals of 100. That makes a retry applied twice visible: the balance
    // would then be 25 instead of 125.
    for (int i = 0; i < 9; ++i) {
        game.EarnRedPacket();  // 225 yuan
    }
    // Posts through a plain client so that the test picks the Idempotency-Key itself. An answer
    // other than 200 comes back as {"status": n}, with 0 when there was no answer at all, and so
    // can be compared like any other record.
    const auto withdraw = [&](const std::string& key) {
        const std::string body =
            R"({"cashNum":100,"aliPayAccount":"a@example.com","phoneNumber":"13800138000","realName":"张三"})";
        httplib::Client client = server.Client();
        const httplib::Headers headers = {
            {"deviceudid", game.udid()}, {"gamePackage", "com.twofold.game"}, {"Idempotency-Key", key}};
        // The body ends with four zero bytes, the trailer the server requires of a request.
        const httplib::Result result =
            client.Post("/cash/trigger/v2", headers, body + std::string(4, '\0'), "");
        return result && result->status == 200 ? json::parse(result->body)
                                               : json{{"status", result ? result->status : 0}};
    };
    const json first = withdraw("5f0c1c3e-2b7a-4c1e-9f6a-0d3b8e2a7c41");
    EXPECT_EQ(first["isCash"], true);
    EXPECT_DOUBLE_EQ(first["surplusCash"].get<double>(), 125.0);
    // The whole record is compared, so the retry must repeat the uuid and the 125 yuan left, not
    // just the acceptance.
    EXPECT_EQ(withdraw("5f0c1c3e-2b7a-4c1e-9f6a-0d3b8e2a7c41"), first) << "the first order's answer";
    EXPECT_DOUBLE_EQ(game.Login()["sumCash"].get<double>(), 125.0) << "taken once";

    // The same form under a new key is a new order: it gets another uuid and takes 100 of the
    // remaining 125.
    const json second = withdraw("0b5e8d2a-7c41-4f6a-9c1e-2b7a5f0c1c3e");
    EXPECT_EQ(second["isCash"], true);
    EXPECT_NE(second["uuid"], first["uuid"]);
    EXPECT_DOUBLE_EQ(second["surplusCash"].get<double>(), 25.0);
    // The extra parentheses keep the macro from splitting the braced value at its comma.
    EXPECT_EQ(withdraw(std::string(200, 'k')), (json{{"status", 400}})) << "a key that is no key is refused";
}

TEST_F(CashProtocolTest, WithdrawalFormIsCheckedInOrder) {
    Settings settings = Configured();
    // Threshold and balance are both one packet, 25 yuan, so amounts just around 25 reach the
    // different amount checks.
    settings.policy.withdrawalThreshold = kTestPacketFen;
    RunningServer server(settings, &clock_);
    GameClient game(server, "udid-form");
    game.Login();
    game.EarnRedPacket();
    // Each case spoils one thing in a form that would otherwise be accepted, so the tip must come
    // from that one check. A blank name counts as missing, and a phone number needs eleven digits:
    // ten fail, and so do ten followed by a letter. 25.001 is no whole number of fen, 24.99 is
    // under the threshold, and 26 is over the balance.
    const struct {
        json body;
        const char* tip;
    } cases[] = {
        {{{"cashNum", 25}, {"aliPayAccount", "a@b.c"}, {"phoneNumber", "13800138000"}}, "请输入姓名"},
        {{{"cashNum", 25}, {"realName", "  "}, {"aliPayAccount", "a@b.c"}, {"phoneNumber", "13800138000"}},
         "请输入姓名"},
        {{{"cashNum", 25}, {"realName", "张三"}, {"phoneNumber", "13800138000"}}, "请输入支付宝账号"},
        {{{"cashNum", 25}, {"realName", "张三"}, {"aliPayAccount", "a@b.c"}}, "请输入手机号"},
        {{{"cashNum", 25}, {"realName", "张三"}, {"aliPayAccount", "a@b.c"}, {"phoneNumber", "1380013800"}},
         "请输入正确的手机号"},
        {{{"cashNum", 25}, {"realName", "张三"}, {"aliPayAccount", "a@b.c"}, {"phoneNumber", "1380013800x"}},
         "请输入正确的手机号"},
        {{{"cashNum", 25.001},
          {"realName", "张三"},
          {"aliPayAccount", "a@b.c"},
          {"phoneNumber", "13800138000"}},
         "提现金额不正确"},
        {{{"cashNum", -25}, {"realName", "张三"}, {"aliPayAccount", "a@b.c"}, {"phoneNumber", "13800138000"}},
         "提现金额不正确"},
        {{{"cashNum", 24.99},
          {"realName", "张三"},
          {"aliPayAccount", "a@b.c"},
          {"phoneNumber", "13800138000"}},
         "满25元可以提现"},
        {{{"cashNum", 26}, {"realName", "张三"}, {"aliPayAccount", "a@b.c"}, {"phoneNumber", "13800138000"}},
         "余额不足，满26元可以提现"},
    };
    // One player goes through all the cases, so a refusal that took money would show in the
    // surplus of that case and the ones after it.
    for (const auto& c : cases) {
        const json answer = game.Call("cash/trigger/v2", c.body.dump());
        EXPECT_EQ(answer["isCash"], false) << c.body;
        EXPECT_EQ(answer["TIP"], c.tip) << c.body;
        EXPECT_EQ(answer["uuid"], "") << c.body;
        EXPECT_DOUBLE_EQ(answer["surplusCash"].get<double>(), 25.0) << c.body;
    }
    EXPECT_EQ(game.Post("cash/record/v2", "{}")->status, 404) << "no refusal made an order";
    // Exactly 25 yuan pass with a threshold and a balance of 25, so both limits include their own
    // value.
    EXPECT_EQ(game.Withdraw(25)["isCash"], true);
}

TEST_F(CashProtocolTest, OnlyTheLoginCreatesAPlayer) {
    const Settings settings = Configured();
    RunningServer server(settings, &clock_);
    GameClient stranger(server, "udid-stranger");
    // A path that needs a player answers 401 for an unknown installation instead of creating one.
    // The body is the same for all, since the player is looked up before its fields matter.
    for (const char* path : {"look/ad/v2", "cash/v2", "cash/trigger/v2", "cash/record/v2", "game/pass/v2",
                             "turntable/trigger/v2"}) {
        const httplib::Result answer = stranger.Post(path, "{}");
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 401) << path;
        EXPECT_EQ(json::parse(answer->body)["error"], "unknown installation: log in first") << path;
    }
    httplib::Client anonymous = server.Client();
    // The length is given because a string built from the bare literal would end at the first zero
    // byte. Six bytes are the two braces and the four byte trailer.
    const httplib::Result missing = anonymous.Post("/look/ad/v2", std::string("{}\0\0\0\0", 6), "");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
    EXPECT_EQ(json::parse(missing->body)["error"], "the 'deviceudid' header is missing");

    // The header and the body must agree on who logs in.
    GameClient liar(server, "udid-header");
    const httplib::Result mismatch = liar.Post("login", R"({"deviceudid":"udid-body"})");
    EXPECT_EQ(mismatch->status, 400);

    // Reads the database directly, with the server still running, and finds no player: neither the
    // unknown installations nor the mismatched login left one.
    EXPECT_EQ(
        harness::OpenTestStore(settings)->Read([](Records& records) { return records.Totals().players; }), 0);
}

TEST_F(CashProtocolTest, LevelsAndTurntableAnswerTheirRecords) {
    RunningServer server(Configured(), &clock_);
    GameClient game(server, "udid-levels");
    EXPECT_EQ(game.Login()["surplusTurntableNum"], 3);
    // Passing level 5 after level 12 still answers 12: the stored level is the highest one
    // reported, so late or repeated reports cannot lower it.
    EXPECT_EQ(game.Call("game/pass/v2", R"({"passedID":12})"), json({{"maxPassedID", 12}}));
    EXPECT_EQ(game.Call("game/pass/v2", R"({"passedID":5})"), json({{"maxPassedID", 12}}));
    // The three turns count down to 0, and a fourth request stays at 0 instead of going negative.
    for (const int left : {2, 1, 0, 0}) {
        EXPECT_EQ(game.Call("turntable/trigger/v2"), json({{"surplusTurntableNum", left}}));
    }
    // Login reports the same two values, so they were stored with the player and not just echoed
    // in the answers.
    const json login = game.Login();
    EXPECT_EQ(login["maxPassedID"], 12);
    EXPECT_EQ(login["surplusTurntableNum"], 0);
}

TEST_F(CashProtocolTest, BadBodiesAreRefusedAndChangeNothing) {
    Settings settings = Configured();
    settings.http.maxBodyBytes = 64 * 1024;
    RunningServer server(settings, &clock_);
    GameClient game(server, "udid-bad");
    game.Login();
    game.EarnRedPacket();
    // 120,000 brackets exceed the 65,536 byte limit and get 413. The 60,000 of the last case fit,
    // so their 400 comes from what the body holds.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // The first two cases lack a full trailer: none at all, then three zero bytes instead of four.
    // The others carry it and fail on their content: cut-off JSON, an array at the top, a field of
    // the wrong type, bytes that are not UTF-8. 4294967296 is 2^32, which cut to 32 bits would
    // pass as 0. Explicit lengths keep the zero bytes in the strings.
    const struct {
        const char* path;
        std::string body;  ///< sent as is, without the trailer added
        int status;
    } cases[] = {
        {"cash/v2", "{}", 400},
        {"cash/v2", std::string("{}\0\0\0", 5), 400},
        {"look/ad/v2", std::string("{\"currentPassedID\":\0\0\0\0", 23), 400},
        {"look/ad/v2", std::string("[1,2]\0\0\0\0", 9), 400},
        {"look/ad/v2", std::string("{\"currentPassedID\":\"-1\"}\0\0\0\0", 28), 400},
        {"look/ad/v2", std::string("{\"currentPassedID\":1.5}\0\0\0\0", 27), 400},
        {"look/ad/v2", std::string("{\"currentPassedID\":4294967296}\0\0\0\0", 34), 400},
        {"game/pass/v2", std::string("{\"passedID\":true}\0\0\0\0", 21), 400},
        {"cash/trigger/v2", std::string("{\"cashNum\":\"100\"}\0\0\0\0", 21), 400},
        {"cash/trigger/v2", std::string("{\"cashNum\":100,\"realName\":7}\0\0\0\0", 32), 400},
        {"login", std::string("{\"deviceudid\":[\"x\"]}\0\0\0\0", 24), 400},
        {"login", "{\"deviceudid\":\"" + std::string(300, 'u') + "\"}" + std::string(4, '\0'), 400},
        {"login", std::string("{\"device\":\"\xff\"}\0\0\0\0", 17), 400},
        {"cash/v2", deep + std::string(4, '\0'), 413},
        {"cash/v2", std::string(30000, '[') + std::string(30000, ']') + std::string(4, '\0'), 400},
    };
    for (const auto& c : cases) {
        httplib::Client raw = server.Client();
        // The header names a logged-in player, so a refusal cannot be the 401 for an unknown
        // installation.
        const httplib::Result answer =
            raw.Post((std::string("/") + c.path).c_str(), {{"deviceudid", game.udid()}}, c.body, "");
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, c.status)
            << c.path << " " << ::testing::PrintToString(c.body.substr(0, 40));
        // With exceptions off, text that is no JSON parses to a discarded value. It is not an
        // object, so the check below fails before it looks up "error".
        const json error = json::parse(answer->body, nullptr, false);
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << answer->body;
    }
    // The one packet earned before the loop is still the whole balance, and the refused requests
    // granted no new one.
    const json after = game.Login();
    EXPECT_DOUBLE_EQ(after["sumCash"].get<double>(), 25.0);
    EXPECT_EQ(after["hasRedPacket"], false);
}

TEST_F(CashProtocolTest, ABaseAddressEndingInASlashStillReachesThePaths) {
    RunningServer server(Configured(), &clock_);
    httplib::Client client = server.Client();
    // A base address ending in a slash joined with "/login" gives "//login", which must reach the
    // same handler.
    const httplib::Result answer =
        client.Post("//login", {{"deviceudid", "udid-slash"}}, std::string("{}\0\0\0\0", 6), "");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
}

}  // namespace
}  // namespace server

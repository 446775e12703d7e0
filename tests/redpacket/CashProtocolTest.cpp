// The cash server's protocol as the server sees it: the exact bytes of the requests, their
// headers, the login that goes first, answers that queue nothing, the transport's failure, and
// the installation id kept across restarts.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "RedPacketFixture.h"
#include "foundation/DeviceUtils.h"
#include "redpacket/NetworkManager.h"
#include "support/DeadAddress.h"

namespace redpacket::testing {
namespace {

using CashProtocolTest = RedPacketTest;

TEST_F(CashProtocolTest, RequestsAreTheirJsonAndFourZeroBytesWithTheGameHeadersAndNoContentType) {
    // The answers are set before the flow starts: the granted check brings up the waiting dialog,
    // whose Open button then sends the second request.
    server.Reply("look/ad/v2", R"({"hasRedPacket":true})");
    server.Reply("cash/v2", R"({"redMoney":0.3,"sumCash":0.3,"hasRedPacket":false,"isIndulge":false})");
    Init();
    manager().CheckRedPacket();
    Settle();
    TapLayer("WaitOpen/Open");

    const auto lookAd = server.Requests("look/ad/v2");
    ASSERT_EQ(lookAd.size(), 1u);
    // The length is given because a string built from the literal alone would end at the first
    // zero byte: 22 characters of JSON and 4 zeros make 26.
    EXPECT_EQ(lookAd[0].body, std::string("{\"currentPassedID\":-1}\0\0\0\0", 26));
    const auto open = server.Requests("cash/v2");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].body, std::string("{}\0\0\0\0", 6));
    const std::string udid = NetworkManager::GetUDID(engine());
    // Goes over everything the server received, the login included, so no kind of request may
    // leave out a header.
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.gamePackage, "com.example.presented") << request.path;
        EXPECT_EQ(request.deviceudid, udid) << request.path;
        EXPECT_FALSE(request.hasContentType) << request.path;
    }
    const auto login = server.Requests("login");
    ASSERT_EQ(login.size(), 1u);
    // Cuts off the four zero bytes to leave just the JSON.
    const auto body = nlohmann::json::parse(login[0].body.substr(0, login[0].body.size() - 4));
    EXPECT_EQ(body["device"], "android");
    EXPECT_EQ(body["deviceudid"], udid);
    EXPECT_EQ(body["gamePackage"], "com.example.presented");
    EXPECT_EQ(body["realGamePackage"], "com.twofold.game");
    EXPECT_EQ(body["appversion"], "1.0.0");
}

TEST_F(CashProtocolTest, TheLoginBodyCarriesEachIdentityInItsOwnFieldInOrder) {
    Init();
    const auto login = server.Requests("login");
    ASSERT_EQ(login.size(), 1u);
    const std::string& body = login[0].body;
    // The ordered type keeps the fields as they were sent; the plain json type sorts its keys and
    // would hide a changed order.
    const auto fields = nlohmann::ordered_json::parse(body.substr(0, body.size() - 4));
    // The device's Android ID and the installation id are two identities: neither stands in for the other.
    const std::string androidId = foundation::DeviceUtils::getDeviceIdfa();
    const std::string udid = NetworkManager::GetUDID(engine());
    ASSERT_FALSE(androidId.empty());
    // If the two ids were equal, swapping them between their fields would go unnoticed.
    ASSERT_NE(androidId, udid);
    const std::vector<std::pair<std::string, std::string>> expected{{"device", "android"},
                                                                    {"deviceidfa", androidId},
                                                                    {"appversion", "1.0.0"},
                                                                    {"deviceudid", udid},
                                                                    {"gamePackage", "com.example.presented"},
                                                                    {"realGamePackage", "com.twofold.game"}};
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& [key, value] : fields.items()) {
        // A value that is no string is written out as JSON, so it shows up as a difference in the
        // comparison instead of throwing.
        sent.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    // Compares the whole list, so a missing, additional or moved field fails as well as a wrong
    // value.
    EXPECT_EQ(sent, expected) << body;
}

TEST_F(CashProtocolTest, WhileNoPlayerIsKnownEveryRequestIsPrecededByALogin) {
    server.Reply("login", "oops", 500);  // no player id comes back
    Init();
    ASSERT_FALSE(manager().isConnectServer());
    // Drops the requests recorded during Init, so the counts below are only those of the check.
    server.Forget();
    // Without this step the check would fall into the pause that follows a failed login and send
    // nothing.
    clock().AdvanceWall(RequestBackoff::kFirstPauseMs);  // the pause after the failed login
    manager().CheckRedPacket();
    Settle();
    EXPECT_EQ(server.Count("login"), 1);
    EXPECT_EQ(server.Count("look/ad/v2"), 1);  // sent at once, not held back for the login's answer
}

TEST_F(CashProtocolTest, TheFirstCheckBeforeTheLoginAnswerSendsBothAtOnce) {
    // Starts the manager directly and does not settle, so that no player is known yet when the
    // check comes. That makes two logins: one from Init and one sent ahead of the check.
    manager().Init(std::vector<std::string>{server.Url()}, listener, 50, 30);
    manager().CheckRedPacket();  // the login is still under way
    Settle();
    EXPECT_EQ(server.Count("login"), 2);
    EXPECT_EQ(server.Count("look/ad/v2"), 1);
    EXPECT_TRUE(manager().isConnectServer());
}

TEST_F(CashProtocolTest, AnErrorStatusOrAnEmptyAnswerQueuesNothingAndShowsNothing) {
    Init();
    // The first answer would grant a red packet if its status were ignored; the second has a good
    // status but nothing to read.
    for (const auto& [status, body] :
         {std::pair{500, std::string(R"({"hasRedPacket":true})")}, std::pair{200, std::string()}}) {
        server.Reply("look/ad/v2", body, status);
        // Longer than the 50 s and 30 s between asks, so the second round really sends its
        // request.
        Later(60);
        manager().CheckRedPacket();
        engine().http().WaitIdle(std::chrono::seconds(5));
        engine().RunFrame();  // the transport's hand-over to the main thread runs here
        // The queue is looked at after a single frame, before Settle lets the manager run on; the
        // checks after it cover what the player would see.
        EXPECT_FALSE(NetworkManager::HasBufferedMessage(engine())) << status;
        Settle();
        EXPECT_FALSE(manager().isHaveRedCash) << status;
        EXPECT_FALSE(Shown("WaitOpen")) << status;
        EXPECT_EQ(Tip(), "") << status;
    }
}

TEST_F(CashProtocolTest, NoConnectionShowsTheNetworkTipOnTheMainThread) {
    manager().Init(std::vector<std::string>{support::DeadBaseUrl()}, listener, 50, 30);
    manager().Show();
    Settle();
    EXPECT_EQ(Tip(), "网络连接失败!");
    // A failed connection is reported with code -1 and reaches the player only as a tip; no
    // message is queued for it.
    EXPECT_TRUE(log().Has(engine::LogLevel::Info, "Handle Http Callback, code:-1"));
    EXPECT_FALSE(NetworkManager::HasBufferedMessage(engine()));
}

TEST_F(CashProtocolTest, TheServerCanComeFromTheRedPacketDocumentWithTheLocalCopyMeanwhile) {
    support::CashServer other;  // the server the document names
    other.Reply("login", kLogin);
    // Names the first server, so a login arriving there shows that the local copy is in use, and
    // one at the other server that the document is.
    manager().SetLocalRedPacketConfig(RemoteConfig{{server.Url()}, 100});
    // The {0} in the address is filled with the version, which the server records as "1.1.0".
    manager().Init(server.Url() + "/duvo/redpacket/{0}.json", listener, 50, 30);
    Settle();
    // No document yet: the local copy's server at once, and another try every 5 s.
    EXPECT_EQ(server.DocumentAsks(), std::vector<std::string>{"1.1.0"});
    EXPECT_EQ(server.Count("login"), 1);
    // Just over one interval of 5 s, so exactly one more try falls into it.
    RunSeconds(5.2f);
    Settle();
    EXPECT_EQ(server.DocumentAsks().size(), 2u);
    // Published only after two tries have failed, so the third is the first that can succeed. The
    // manager then moves to the other server and logs in there.
    server.Document("1.1.0", R"({"remoteUrl":[")" + other.Url() + R"("],"getCashLimit":100})");
    RunSeconds(5.2f);
    Settle();
    EXPECT_EQ(server.DocumentAsks().size(), 3u);
    EXPECT_EQ(manager().url, other.Url());
    EXPECT_EQ(other.Count("login"), 1);
    EXPECT_EQ(server.Count("login"), 1);  // the local copy's login happened only once
    // Time for two more tries, if loading the document had not ended them.
    RunSeconds(10);
    EXPECT_EQ(server.DocumentAsks().size(), 3u);  // loaded: no more tries
}

TEST_F(CashProtocolTest, TheTestVersionOfTheDocumentIsAskedForInTestMode) {
    // This form of Init takes no address, so the default must be set before it. Its true flag asks
    // for the document under "test/".
    manager().SetRemoteDefaultUrl(server.Url() + "/duvo/redpacket/{0}.json");
    server.Document("test/1.1.0", R"({"remoteUrl":[")" + server.Url() + R"("]})");
    manager().Init(listener, true, 50, 30);
    Settle();
    EXPECT_EQ(server.DocumentAsks(), std::vector<std::string>{"test/1.1.0"});
    EXPECT_TRUE(manager().isConnectServer());
}

TEST_F(CashProtocolTest, TheInstallationIdIsMadeOnceAndKeptAcrossRestarts) {
    // The first call makes the id: a random version 4 UUID, seen in the 4 and the [89ab] that open
    // its third and fourth groups, then a dash and digits.
    const std::string udid = NetworkManager::GetUDID(engine());
    EXPECT_TRUE(std::regex_match(
        udid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}-[0-9]+")))
        << udid;
    EXPECT_EQ(NetworkManager::GetUDID(engine()), udid);
    Restart();
    // After the restart the id can only come from what was stored, and the login must carry the
    // same one.
    EXPECT_EQ(NetworkManager::GetUDID(engine()), udid);
    Init();
    ASSERT_EQ(server.Count("login"), 1);
    EXPECT_EQ(server.Requests("login")[0].deviceudid, udid);

    // A stored text of another form (damaged, or megabytes that every request would carry) is
    // replaced, with a line.
    for (const std::string& stored : {std::string(10 << 20, 'a'), udid + "x", udid.substr(0, 36) + "-"}) {
        // The three texts are 10 MiB of one letter, a good id with a letter added, and the
        // 36-character UUID with its dash but no digits after it.
        prefs().SetString(NetworkManager::CommonUtils_UDID, stored);
        const std::string replaced = NetworkManager::GetUDID(engine());
        EXPECT_TRUE(NetworkManager::IsInstallationId(replaced)) << replaced;
        // The new id must not be the beginning of the old text, as cutting it to length would
        // give.
        EXPECT_NE(replaced, stored.substr(0, 80));
        // The replacement is stored at once, so the next call finds a good id and each damaged
        // text costs one warning, three in all.
        EXPECT_EQ(prefs().GetString(NetworkManager::CommonUtils_UDID), replaced);
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Warning, "The stored installation id is not one the game makes",
                          support::LogCapture::Match::Start),
              3);
}

}  // namespace
}  // namespace redpacket::testing

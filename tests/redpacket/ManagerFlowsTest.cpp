// The red-packet manager as the player meets it: a red packet granted on a big merge, the
// waiting dialog and the intervals between asks, the opened dialog and the balance, the
// withdrawal tips and form, the submitted notice and the record panel.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "RedPacketFixture.h"
#include "localization/Localization.h"
#include "redpacket/NetworkManager.h"
#include "support/CaseName.h"
#include "support/FaultServer.h"

namespace redpacket::testing {
namespace {

// Answers to the ask for a red packet, one granting it and one refusing it.
constexpr const char* kGranted = R"({"hasRedPacket":true})";
constexpr const char* kRefused = R"({"hasRedPacket":false})";

// The balance is passed as text and put into the JSON without quotes, so it arrives as a number
// written exactly as the test gives it. The player id is 7, which later shows up in stored keys
// and order ids.
std::string LoginWith(const std::string& sumCash) {
    return R"({"id":7,"hasRedPacket":false,"sumCash":)" + sumCash +
           R"(,"maxPassedID":0,"surplusTurntableNum":0})";
}

// Adds a clock helper for the tests that depend on the time between two asks.
class ManagerFlowsTest : public RedPacketTest {
protected:
    /// Moves the wall clock to that many seconds after the last ask for a red packet.
    void SinceLastAsk(double seconds) {
        const std::int64_t now = NetworkManager::CurrentTimeMillis(engine());
        // Advances by the wanted moment minus the present one. With the last ask at 100000 ms, the
        // clock at 130000 and 49.9 s wanted, that is 100000 + 49900 - 130000 = 19900 ms. Time
        // spent earlier in the test therefore does not add up.
        clock().AdvanceWall(manager().LastCashADTime + static_cast<std::int64_t>(seconds * 1000) - now);
    }
};

TEST_F(ManagerFlowsTest, TheFirstLoginKeepsTheBalanceUnderThePlayer) {
    server.Reply("login", LoginWith("12.5"));
    Init();
    EXPECT_EQ(manager().playerId, 7);
    EXPECT_EQ(prefs().GetString("PlayerId"), "7");
    // The balance is stored under a key that starts with the player id, 7 here, and the key
    // without an id must not be left behind.
    EXPECT_FLOAT_EQ(prefs().GetFloat("7PlayerMoney"), 12.5f);
    EXPECT_FALSE(prefs().HasKey("PlayerMoney"));
    EXPECT_FLOAT_EQ(manager().GetPlayerMoney(), 12.5f);
    EXPECT_EQ(TextAt("GetCash/CashNum"), "12.5元");
    EXPECT_TRUE(Shown("GetCash"));
    EXPECT_FALSE(Shown("GetAD"));
    EXPECT_EQ(listener->inits, 1);
    // The record is asked for once, as a consequence of the login.
    EXPECT_EQ(server.Count("cash/record/v2"), 1);

    Restart();  // before any answer, the stored balance is on show and stays stored
    EXPECT_EQ(TextAt("GetCash/CashNum"), "12.5元");
    EXPECT_FLOAT_EQ(prefs().GetFloat("7PlayerMoney"), 12.5f);
}

TEST_F(ManagerFlowsTest, AGrantShowsTheWaitingDialogAndTheNextAskWaitsItsInterval) {
    Init();
    server.Reply("look/ad/v2", kGranted);
    manager().CheckRedPacket();
    Settle();
    EXPECT_TRUE(Shown("WaitOpen"));
    EXPECT_TRUE(manager().MaskActiveself());
    // A waiting red packet swaps the two buttons: GetAD takes the place of GetCash until the
    // packet is opened.
    EXPECT_TRUE(Shown("GetAD"));
    EXPECT_FALSE(Shown("GetCash"));
    EXPECT_EQ(TextAt("WaitOpen/Desc"),
              "<size=100>恭喜!</size>\n\n<size=50><color=#FBB554>您获得了一个现金红包</color></size>");
    TapLayer("WaitOpen/Close");
    EXPECT_FALSE(Shown("WaitOpen"));
    EXPECT_FALSE(manager().MaskActiveself());

    // While it waits, big merges show it again at most every 30 s and ask the server nothing.
    server.Forget();
    Later(20);
    manager().CheckRedPacket();
    EXPECT_FALSE(Shown("WaitOpen"));
    // 20 + 11 = 31 s since the dialog was shown, just past the limit.
    Later(11);
    manager().CheckRedPacket();
    Settle();
    EXPECT_TRUE(Shown("WaitOpen"));
    EXPECT_EQ(server.Count("look/ad/v2"), 0);

    // Opened: the next ask comes 50 s after the one that was granted.
    server.Reply("cash/v2", R"({"redMoney":0.3,"sumCash":0.3,"hasRedPacket":false,"isIndulge":false})");
    // Opening uses up the granted packet, and only then can a check lead to a new ask.
    TapLayer("WaitOpen/Open");
    TapLayer("HaveOpen/Close");
    server.Reply("look/ad/v2", kRefused);
    // Tries both sides of the limit. At 49.9 s nothing is sent; at 50.1 s one ask goes out and
    // becomes the last ask, from which the next loop measures.
    for (const auto& [since, asks] : {std::pair{49.9, 0}, std::pair{50.1, 1}}) {
        SinceLastAsk(since);
        manager().CheckRedPacket();
        Settle();
        EXPECT_EQ(server.Count("look/ad/v2"), asks) << since;
    }
    // Refused: the next one 30 s after that.
    for (const auto& [since, asks] : {std::pair{29.9, 1}, std::pair{30.1, 2}}) {
        SinceLastAsk(since);
        manager().CheckRedPacket();
        Settle();
        EXPECT_EQ(server.Count("look/ad/v2"), asks) << since;
    }
}

TEST_F(ManagerFlowsTest, TheOpenedDialogShowsTheAmountAndTheBalanceTheServerNowHolds) {
    server.Reply("login", LoginWith("1.2"));
    server.Reply("look/ad/v2", kGranted);
    server.Reply("cash/v2", R"({"redMoney":0.3,"sumCash":1.5,"hasRedPacket":false,"isIndulge":false})");
    Init();
    manager().CheckRedPacket();
    Settle();
    TapLayer("WaitOpen/Open");
    EXPECT_FALSE(Shown("WaitOpen"));
    EXPECT_TRUE(Shown("HaveOpen"));
    EXPECT_TRUE(manager().MaskActiveself());
    EXPECT_EQ(TextAt("HaveOpen/CurrRedNum"), "0.3元");
    EXPECT_EQ(TextAt("HaveOpen/AllRedNum"), "余额：1.5元") << "the answer's balance, as beside it";
    EXPECT_EQ(TextAt("GetCash/CashNum"), "1.5元");
    EXPECT_FALSE(manager().isHaveRedCash);
    EXPECT_TRUE(Shown("GetCash"));
    TapLayer("HaveOpen/Close");
    EXPECT_FALSE(Shown("HaveOpen"));
    EXPECT_FALSE(manager().MaskActiveself());

    // The balance button opens the same dialog without an amount.
    TapLayer("GetCash");
    EXPECT_TRUE(Shown("HaveOpen"));
    EXPECT_FALSE(Shown("HaveOpen/CurrRedNum"));
    EXPECT_EQ(TextAt("HaveOpen/AllRedNum"), "余额：1.5元");
    EXPECT_EQ(engine().Find(std::string(kLayer) + "HaveOpen/AllRedNum")->transform.localPosition.y, 200);
}

TEST_F(ManagerFlowsTest, OpenPressedAgainWhileItsAnswerIsOutstandingAsksAgainWithoutTheListener) {
    server.Reply("look/ad/v2", kGranted);
    // An error status leaves the open without an answer to read, so the dialog stays and its
    // button can be pressed again.
    server.Reply("cash/v2", "", 503);  // the open gets no answer
    Init();
    manager().CheckRedPacket();
    Settle();
    TapLayer("WaitOpen/Open");
    TapLayer("WaitOpen/Open");
    // The listener hears of one opening, though the request goes out twice.
    EXPECT_EQ(listener->opens, 1);
    EXPECT_EQ(server.Count("cash/v2"), 2);
    EXPECT_TRUE(Shown("WaitOpen"));
}

TEST_F(ManagerFlowsTest, ARecordWithoutATimeKeepsItsDateAndSaysSo) {
    server.Reply("cash/record/v2", R"({"uuid":"c0ffee0042","cashNum":100,"createTime":"soon"})");
    Init();
    // The assertion ends the test here when there is no record, before the optional is read.
    ASSERT_TRUE(manager().lastCashRecord.has_value());
    // The order id is made of the first eight characters of the uuid and the player id: "c0ffee00"
    // and "7".
    EXPECT_EQ(manager().lastCashRecord->cashID, "c0ffee007");
    EXPECT_EQ(manager().lastCashRecord->cashDate, "");
    EXPECT_TRUE(log().Has(engine::LogLevel::Error, "createTime that is not a time: \"soon\""));
    // A date that cannot be read does not cost the player the record; its button is still shown.
    EXPECT_TRUE(manager().views.cashRecordBtn->activeSelf());
}

TEST_F(ManagerFlowsTest, TheLayerIsKeptAcrossScenesAndNoSceneBuildsASecondOne) {
    // Remembers the address of the manager, so that the check after the scene change can tell the
    // same object from an equal new one.
    RedPacketManager* first = &manager();
    // The new scene asks for the layer as well, which is what could produce a second one.
    engine().RegisterScene("next", [](engine::Engine& e, engine::Scene&) { BuildRedPacketLayer(e); });
    engine().LoadScene("next");
    engine().RunFrames(2);
    EXPECT_EQ(&manager(), first);
    EXPECT_EQ(engine().FindAllWithTag(kRedCanvasTag).size(), 1u);
    EXPECT_NE(engine().Find("RedCanvas/RedPacket/Parent/GetCash"), nullptr);
}

// One row for the withdraw button: the balance as JSON text, and whether the form (true) or the
// tips (false) should open. The name labels the test case.
struct ThresholdCase {
    const char* name;
    const char* balance;
    bool form;
};

class WithdrawButtonTest : public RedPacketTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(WithdrawButtonTest, BelowTheThresholdItShowsTheTipsAndAtItTheForm) {
    server.Reply("login", LoginWith(GetParam().balance));
    Init();
    TapLayer("GetCash");
    TapLayer("HaveOpen/GetCash");
    // One of the two dialogs opens and the other stays hidden. The texts below are checked in both
    // cases, since they can be read from a hidden dialog too.
    EXPECT_EQ(Shown("FillInfo"), GetParam().form);
    EXPECT_EQ(Shown("CashTips"), !GetParam().form);
    EXPECT_EQ(TextAt("CashTips/Window/Title"), "满100元可以提现");
    EXPECT_EQ(TextAt("CashTips/Window/Body"), "红包金额达到100.00元方可提现");
    EXPECT_EQ(TextAt("FillInfo/Window/Amount"), "提现金额：100元");
    if (!GetParam().form) {
        TapLayer("CashTips/Window/Ok");
        EXPECT_FALSE(Shown("CashTips"));
    }
}

// The two balances sit on either side of the limit of 100 and show that exactly 100 is enough.
INSTANTIATE_TEST_SUITE_P(Balances, WithdrawButtonTest,
                         ::testing::Values(ThresholdCase{"JustBelow", "99.9", false},
                                           ThresholdCase{"Exactly", "100", true}),
                         support::CaseName{});

// Starts the form tests with a player who may withdraw.
class FormTest : public RedPacketTest {
protected:
    // Logs in with 120.5, above the limit of 100, so that the withdraw button leads to the form.
    // The optional address lets a test put another server between the game and the cash server.
    void OpenForm(const std::string& cashServer = {}) {
        server.Reply("login", LoginWith("120.5"));
        Init(nullptr, cashServer);
        TapLayer("GetCash");
        TapLayer("HaveOpen/GetCash");
        ASSERT_TRUE(Shown("FillInfo"));
    }
};

TEST_F(FormTest, EachMissingOrWrongEntryHasItsTipAndSendsNothing) {
    OpenForm();
    struct Case {
        const char* name;
        const char* account;
        const char* phone;
        const char* tip;
    };
    // Each row has one bad entry among good ones, so the tip can only come from that entry. The
    // last phone number has ten digits where a valid one here has eleven.
    const Case cases[] = {
        {"", "a@b.cn", "13800138000", "请输入姓名"},
        {"李雷", "", "13800138000", "请输入支付宝账号"},
        {"李雷", "a@b.cn", "", "请输入手机号"},
        {"李雷", "a@b.cn", "1380013800", "请输入正确的手机号"},  // ten digits
    };
    for (const Case& c : cases) {
        // The form keeps its entries after a refused submit, so the fields are emptied before each
        // row is typed.
        for (auto* field :
             {&manager().views.nameInput, &manager().views.acountInput, &manager().views.phoneInput}) {
            (*field)->text.clear();
        }
        TypeInto("Name", c.name);
        TypeInto("Acount", c.account);
        TypeInto("Phone", c.phone);
        TapLayer("FillInfo/Window/Submit");
        EXPECT_EQ(Tip(), c.tip) << c.tip;
        EXPECT_TRUE(Shown("FillInfo")) << c.tip;
    }
    // Checked after the last row, so it covers all four submits.
    EXPECT_EQ(server.Count("cash/trigger/v2"), 0);
    EXPECT_EQ(manager().views.nameInput->text, "李雷");  // the form keeps what was typed
}

TEST_F(FormTest, TabMovesThroughTheFieldsAndReturnSubmitsOnce) {
    // The answer takes a while, so that the second submit comes while the first waits for it.
    server.Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":20.5,"uuid":"9f8e7d6c5b4a","TIP":""})",
                 200, std::chrono::milliseconds(500));
    server.Reply("cash/record/v2", R"({"uuid":"9f8e7d6c5b4a","cashNum":100,"createTime":"1700000000000"})");
    OpenForm();
    TypeInto("Name", "韩梅梅");
    for (const char* typed : {"meimei@example.com", "13912345678"}) {
        engine().input().KeyDown(engine::Key::Tab);
        engine().input().TypeText(typed);
        engine().RunFrame();
        engine().input().KeyUp(engine::Key::Tab);
    }
    engine().input().KeyDown(engine::Key::Return);
    engine().RunFrame();
    engine().input().KeyUp(engine::Key::Return);
    TapLayer("FillInfo/Window/Submit");  // a second submit while the first waits for its answer
    Settle();

    const auto sent = server.Requests("cash/trigger/v2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, std::string(R"({"cashNum":100.0,"aliPayAccount":"meimei@example.com",)"
                                        R"("phoneNumber":"13912345678","realName":"韩梅梅"})") +
                                std::string(4, '\0'));
    RunSeconds(0.6f);
    EXPECT_TRUE(Shown("SubInfo"));
    EXPECT_EQ(TextAt("SubInfo/Window/AcountText"), "meimei@example.com（已绑定）");
    EXPECT_EQ(TextAt("SubInfo/Window/IdText"), "9f8e7d6c7");
    EXPECT_EQ(TextAt("GetCash/CashNum"), "20.5元");
    EXPECT_EQ(TextAt("HaveOpen/AllRedNum"), "余额：20.5元");  // the balance the withdrawal left
    EXPECT_EQ(server.Count("cash/record/v2"), 2);             // after the login and after the withdrawal

    TapLayer("SubInfo/Window/Ok");
    EXPECT_FALSE(Shown("SubInfo"));
    EXPECT_FALSE(Shown("FillInfo"));
    TapLayer("HaveOpen/Record");
    EXPECT_TRUE(Shown("CashRecord"));
    EXPECT_EQ(TextAt("CashRecord/Window/RecordID"), "订单号:9f8e7d6c7");
    EXPECT_EQ(TextAt("CashRecord/Window/RecordDate"), "日期:2023/11/15 6:13:20");
    EXPECT_EQ(TextAt("CashRecord/Window/RecordCashNum"), "金额:100元");
}

// The red packets speak the player's language, the captions and what the manager writes alike,
// and follow a change of it; in Chinese every text is as it always was.
TEST_F(FormTest, TheScreensSpeakThePlayersLanguage) {
    OpenForm();
    const struct {
        localization::LanguageEnum language;
        std::vector<std::pair<const char*, const char*>> texts;  // path, text
        const char* phoneTip;
    } languages[] = {
        {localization::LanguageEnum::English,
         {{"GetCash/CashNum", "120.5 yuan"},
          {"HaveOpen/AllRedNum", "Balance: 120.5 yuan"},
          {"HaveOpen/GetCash/Text", "Withdraw"},
          {"FillInfo/Window/Title", "Withdraw to Alipay"},
          {"FillInfo/Window/Amount", "Amount: 100 yuan"},
          {"FillInfo/Window/NameLabel", "Real name"},
          {"FillInfo/Window/PhoneInput/Placeholder", "Your phone number"}},
         "Please enter a valid phone number"},
        {localization::LanguageEnum::ChineseSimplified,
         {{"GetCash/CashNum", "120.5元"},
          {"HaveOpen/AllRedNum", "余额：120.5元"},
          {"HaveOpen/GetCash/Text", "立即提现"},
          {"FillInfo/Window/Title", "提现到支付宝"},
          {"FillInfo/Window/Amount", "提现金额：100元"},
          {"FillInfo/Window/NameLabel", "真实姓名"},
          {"FillInfo/Window/PhoneInput/Placeholder", "请输入手机号"}},
         "请输入正确的手机号"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(static_cast<int>(language.language));
        localization::Localization::Instance(engine()).ResetLanguage(language.language);
        engine().RunFrame();
        for (const auto& [path, text] : language.texts) {
            EXPECT_EQ(TextAt(path), text) << path;
        }
        TypeInto("Name", "李雷");
        TypeInto("Acount", "a@b.cn");
        TypeInto("Phone", "138");
        TapLayer("FillInfo/Window/Submit");
        EXPECT_EQ(Tip(), language.phoneTip);
        RunSeconds(2.5f);  // the tip's flight is over
        for (auto* field :
             {&manager().views.nameInput, &manager().views.acountInput, &manager().views.phoneInput}) {
            (*field)->text.clear();
        }
        engine().RunFrame();
    }
    // A dialog that was hidden meanwhile comes up in the language of now.
    localization::Localization::Instance(engine()).ResetLanguage(localization::LanguageEnum::English);
    TapLayer("FillInfo/Window/Close");
    manager().ShowWaitOpen();
    RunSeconds(0.6f);
    EXPECT_EQ(TextAt("WaitOpen/Tip1"), "Watch a video to open it");
    EXPECT_EQ(manager().views.waitOpenDesc->text.find("<size=100>Congratulations!</size>"), 0u);
}

TEST_F(FormTest, AShortOrderIdIsUsedWhole) {
    // A uuid of three characters is shorter than the eight that are normally taken.
    server.Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":0,"uuid":"ab1","TIP":""})");
    server.Reply("cash/record/v2", R"({"uuid":"ab1","cashNum":100,"createTime":"0"})");
    OpenForm();
    TypeInto("Name", "李雷");
    TypeInto("Acount", "13800138000");
    TypeInto("Phone", "13800138000");
    TapLayer("FillInfo/Window/Submit");
    // All of "ab1" is used and the player id 7 follows it.
    EXPECT_EQ(TextAt("SubInfo/Window/IdText"), "ab17");
    EXPECT_EQ(manager().lastCashRecord->cashID, "ab17");
    // A createTime of 0 is a valid time, the start of 1970, which is eight in the morning in
    // Beijing.
    EXPECT_EQ(manager().lastCashRecord->cashDate, "1970/1/1 8:00:00");
    // Everything was withdrawn: the balance reads 0, not the balance before.
    EXPECT_EQ(TextAt("GetCash/CashNum"), "0元");
    EXPECT_FLOAT_EQ(manager().GetPlayerMoney(), 0);
}

TEST_F(FormTest, ARefusalShowsTheServersTipAndASubmissionWithoutAnswerCanBeSentAgain) {
    server.Reply("cash/trigger/v2",
                 R"({"isCash":false,"surplusCash":120.5,"uuid":"","TIP":"今日提现次数已用完"})");
    OpenForm();
    TypeInto("Name", "李雷");
    TypeInto("Acount", "13800138000");
    TypeInto("Phone", "13800138000");
    TapLayer("FillInfo/Window/Submit");
    // A refusal shows the text the server sent and leaves the form open for another try.
    EXPECT_EQ(Tip(), "今日提现次数已用完");
    EXPECT_FALSE(Shown("SubInfo"));

    server.Reply("cash/trigger/v2", "", 500);  // answered with an error: no answer to read
    TapLayer("FillInfo/Window/Submit");
    // The failed request has to clear this mark, or the next press would be taken for a repeat and
    // dropped.
    EXPECT_FALSE(manager().isHaveSub);
    TapLayer("FillInfo/Window/Submit");
    // The refused one, the one that failed and the last. Each press got through, so neither
    // outcome blocks the next.
    EXPECT_EQ(server.Count("cash/trigger/v2"), 3);
}

// The form takes what the cash server takes (256 bytes a text, 11 digits), and a withdrawal the
// server refuses as sent (a 4xx answer) is told, the form keeping its entries.
TEST_F(FormTest, EntriesKeepToTheServersLimitsAndARefusedOneIsTold) {
    OpenForm();
    TypeInto("Name", std::string(100, 'x') + "李雷韩梅梅" + std::string(200, 'y'));
    TypeInto("Acount", std::string(310, 'a'));
    TypeInto("Phone", "1380013800012345");
    EXPECT_LE(manager().views.nameInput->text.size(), 256u);
    EXPECT_EQ(manager().views.nameInput->text.substr(100, 15), "李雷韩梅梅");
    EXPECT_EQ(manager().views.acountInput->text, std::string(256, 'a'));
    EXPECT_EQ(manager().views.phoneInput->text, "13800138000");

    server.Reply("cash/trigger/v2", R"({"error":"'aliPayAccount' is too long"})", 400);
    TapLayer("FillInfo/Window/Submit");
    EXPECT_EQ(Tip(), "提现未受理，请检查填写的信息");
    EXPECT_FALSE(manager().isHaveSub) << "the form may be sent again";
    EXPECT_TRUE(Shown("FillInfo"));
    EXPECT_EQ(manager().views.acountInput->text, std::string(256, 'a'));
}

TEST_F(FormTest, AWithdrawalStillWaitingIsNotReleasedByAnotherRequestsFailure) {
    // The withdrawal takes a while at the server; meanwhile the network loses the ask for a red
    // packet that a big merge sends.
    server.Reply("cash/trigger/v2", R"({"isCash":true,"surplusCash":20.5,"uuid":"9f8e7d6c5b4a","TIP":""})",
                 200, std::chrono::seconds(3));
    // Stands between the game and the cash server: it passes requests on to the real one but
    // breaks the connection for the ask for a red packet. The withdrawal and that ask can thus end
    // differently.
    const support::FaultServer network(
        support::Fault::Reset,
        {.answered = {}, .upstream = server.Url(), .failedAfterUpstream = {"/look/ad/v2"}});
    OpenForm(network.baseUrl());
    TypeInto("Name", "李雷");
    TypeInto("Acount", "13800138000");
    TypeInto("Phone", "13800138000");
    // From here on the taps must not wait for answers, since the withdrawal has to stay open while
    // the test goes on.
    Tap(std::string(kLayer) + "FillInfo/Window/Submit");
    // The player closes the form and the balance and plays on while the withdrawal waits.
    for (const char* close : {"FillInfo/Window/Close", "HaveOpen/Close"}) {
        Tap(kLayer + std::string(close));
        RunSeconds(0.6f);
    }
    // This is the request that the network loses while the withdrawal is still at the server.
    manager().CheckRedPacket();
    // Real time limits the wait, because the failure arrives from a real connection. Two seconds
    // are less than the three that the withdrawal takes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Frames have to keep running during the wait, since the failure is handed to the main thread
    // there and only then is the tip shown.
    while (Tip().empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine().RunFrame();
    }
    ASSERT_EQ(Tip(), "网络连接失败!");
    // Back to the form, whose submit is pressed again before the first answer is in.
    for (const char* tap : {"GetCash", "HaveOpen/GetCash", "FillInfo/Window/Submit"}) {
        Tap(kLayer + std::string(tap));
        RunSeconds(0.6f);
    }
    // The second press only tests something while the first answer is outstanding, so an answer
    // that came too early ends the test with its own message.
    ASSERT_FALSE(Shown("SubInfo")) << "the first answer came before the second press";
    Settle();
    // Still one request: the lost ask did not clear the mark of the waiting withdrawal, so the
    // second press was dropped.
    EXPECT_EQ(server.Count("cash/trigger/v2"), 1);
    RunSeconds(0.6f);
    // The first answer still has its effect, although the form was closed and opened again in
    // between.
    EXPECT_TRUE(Shown("SubInfo"));
    EXPECT_EQ(TextAt("GetCash/CashNum"), "20.5元");
}

}  // namespace
}  // namespace redpacket::testing

// The screens as a player meets them: home at the start, the store and its skins, the coin
// count-up and its doubling, the settings fold-out with sound, vibration and language, and
// both modes in English.

#include "classic/ClassicScene.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "engine/ui/Image.h"
#include "localization/Localization.h"
#include "redpacket/RedHit.h"
#include "support/CaseName.h"
#include "support/ShellFixture.h"
#include "ui/panels/GameOverPanel.h"
#include "ui/panels/HomePanel.h"
#include "ui/store/StorePanel.h"

namespace {

using core::SkinType;

// With no game started the play state must be None while the board's root object is already
// active, so the board shows behind the home panel.
TEST_F(ShellTest, TheGameOpensOnTheHomeScreenWithTheBoardBehindIt) {
    EXPECT_TRUE(Open(panels().m_Home));
    EXPECT_FALSE(Open(panels().m_GameOver));
    EXPECT_EQ(play().m_State, core::GameState::None);
    EXPECT_TRUE(Object("Canvas/Content").activeSelf());
    EXPECT_EQ(TextAt("Shell/Flow/Home/Top/MoneyBar/Money").text, "0") << "the real balance from the start";
    // Each logged problem becomes a failure of its own, so a start that looks right on screen
    // still fails if anything was reported, and the output lists every report.
    for (const std::string& p : log().Problems()) {
        ADD_FAILURE() << p;
    }
}

// A card can be reached in two ways: Entry gives the live component for reading its fields,
// EntryPath gives the scene path for tapping its controls. Both must lead to the same card.
class StoreTest : public ShellTest {
protected:
    // Needs the home panel open, as it goes through the home screen's own store button. The ASSERT
    // ends only this helper: when the store fails to open, the test is marked failed but its next
    // lines still run.
    void OpenStore() {
        Tap("Shell/Flow/Home/Window/Btns/Store", 1);
        ASSERT_TRUE(Open(panels().m_Store));
    }
    // Works whether or not the store is open. A panel of another type throws std::bad_cast and a
    // skin without an entry throws std::out_of_range, so a wrong setup never yields a dangling
    // reference.
    ui::Skin& Entry(SkinType type) {
        auto& store = dynamic_cast<ui::StorePanel&>(*panels().m_Store.Get());
        return *store.m_SkinList.at(type).Get();
    }
    std::string EntryPath(SkinType type) {
        return "Shell/Flow/Store/Window/Frame/Skins/Skin_" + std::string(core::SkinTypeName(type));
    }
    engine::GameObject& Hint() { return Object("Shell/Flow/Store/Hit"); }
};

// Reads the entries without calling OpenStore, so the list must be filled when the panel is built.
// The skin in use shows its tick instead of the use control, and a skin not yet owned shows no use
// control either.
TEST_F(StoreTest, EveryListedSkinHasAnEntryBeforeTheFirstOpen) {
    auto& store = dynamic_cast<ui::StorePanel&>(*panels().m_Store.Get());
    EXPECT_EQ(store.m_SkinList.size(), 8u);
    EXPECT_TRUE(Entry(SkinType::NOTEBOOK).m_InUse->activeSelf()) << "the skin in use has a tick";
    EXPECT_FALSE(Entry(SkinType::NOTEBOOK).m_Use->activeSelf());
    EXPECT_FALSE(Entry(SkinType::NEON).m_Use->activeSelf());
    EXPECT_EQ(Entry(SkinType::NEON).m_Price->text, "200");
}

TEST_F(StoreTest, PressingUnlockTwiceWithTooFewCoinsShowsTheHintOnceAndChargesNothing) {
    data().AddMoney(150);
    OpenStore();
    EXPECT_FALSE(Entry(SkinType::NEON).m_Red->activeSelf()) << "150 coins do not reach 200";
    // The short wait leaves the hint in the middle of its animation, which the second press needs.
    Tap(EntryPath(SkinType::NEON) + "/Unlock", 0.1f);
    ASSERT_TRUE(Hint().activeSelf());
    engine::GameObject& text = Object("Shell/Flow/Store/Hit/HitText");
    RunSeconds(0.3f);
    // Kept as a lower bound: an animation started anew by the second press would drop the scale
    // below this value. Equality is allowed below because that tap adds no waiting time.
    const float grown = text.transform.localScale.x;
    Tap(EntryPath(SkinType::NEON) + "/Unlock", 0);  // during the hint: nothing restarts
    EXPECT_GE(text.transform.localScale.x, grown);
    RunSeconds(2);
    EXPECT_FALSE(Hint().activeSelf());
    EXPECT_EQ(data().m_Money, 150);
    EXPECT_FALSE(data().SkinState(SkinType::NEON));
}

TEST_F(StoreTest, UnlockingAnOwnedSkinOnlyShowsTheHint) {
    data().AddMoney(500);
    OpenStore();
    // Goes to the flow directly instead of through a control on the card. With 500 coins in hand,
    // any wrong charge would show in the balance.
    flow().UnlockSkin(SkinType::NOTEBOOK, 0);
    EXPECT_TRUE(Hint().activeSelf());
    EXPECT_EQ(data().m_Money, 500);
}

// One press on the unlock control does everything: it charges, puts the skin on, saves both and
// closes the store. 260 coins less the price of 200 leave 60, in memory and in the prefs alike.
TEST_F(StoreTest, ABoughtSkinIsUsedEverywhereAndSurvivesARestart) {
    data().AddMoney(260);
    // The home panel is already open when the coins arrive, so it is refreshed to take in the new
    // balance before the store is opened over it.
    panels().RefreshCurrentPanel();
    auto& home = dynamic_cast<ui::HomePanel&>(*panels().m_Home.Get());
    OpenStore();
    EXPECT_TRUE(Entry(SkinType::NEON).m_Red->activeSelf()) << "the coins reach its price";
    Tap(EntryPath(SkinType::NEON) + "/Unlock", 1.5f);
    EXPECT_EQ(data().m_Money, 60);
    EXPECT_EQ(prefs().GetInt("MONEY"), 60);
    EXPECT_FALSE(Entry(SkinType::NEON).m_Unlock->activeSelf());
    EXPECT_FALSE(home.m_Red->m_Play) << "buying stops the store button's wiggle";
    EXPECT_FALSE(Open(panels().m_Store)) << "using a skin closes the store";
    EXPECT_EQ(data().m_UseSkinType, SkinType::NEON);
    EXPECT_EQ(prefs().GetString("USESKIN"), "NEON");
    EXPECT_EQ(Object("Canvas/Content/Background").GetComponent<engine::Image>()->sprite,
              "UI/NEON/background");
    EXPECT_EQ(Object("Shell/Flow/Home/Window/Logo").GetComponent<engine::Image>()->sprite, "UI/NEON/logo");
    OpenStore();
    EXPECT_TRUE(Entry(SkinType::NEON).m_InUse->activeSelf()) << "the tick moves to the skin bought";
    EXPECT_TRUE(Entry(SkinType::NOTEBOOK).m_Use->activeSelf()) << "the skin before can be used again";
    EXPECT_EQ(Object(EntryPath(SkinType::NOTEBOOK)).GetComponent<engine::Image>()->sprite, "UI/NEON/panel")
        << "every card in the frame of the skin in use";
    EXPECT_EQ(Entry(SkinType::NOTEBOOK).m_Image->sprite, "UI/NOTEBOOK/store")
        << "its preview keeps its own skin";

    // Starts again over the kept prefs, so the skin must now come from what was saved. The home
    // reference taken above belongs to the earlier start and must not be used from here on.
    Start();
    EXPECT_EQ(data().m_UseSkinType, SkinType::NEON);
    EXPECT_EQ(Object("Shell/Flow/Home/Window/Play").GetComponent<engine::Image>()->sprite, "UI/NEON/button");
    EXPECT_EQ(Object("Canvas/Content/Background").GetComponent<engine::Image>()->sprite,
              "UI/NEON/background");
}

// The wiggle answers to the change from not met to met, not to the state itself. 300 coins reach
// the price of 200, so the first reopening starts it; after it was stopped, the second reopening
// finds the condition as it was and must leave it still.
TEST_F(StoreTest, ClosingAndReopeningHomeWithTheConditionStillMetDoesNotRestartTheWiggle) {
    data().AddMoney(300);
    auto& home = dynamic_cast<ui::HomePanel&>(*panels().m_Home.Get());
    panels().CloseCurrentPanel(nullptr, 0);
    RunSeconds(1);
    panels().OpenHomePanel(nullptr, 0);
    RunSeconds(1);
    EXPECT_TRUE(home.m_Red->m_Play) << "a newly met condition starts it";
    // Told to the panel directly, without a purchase in the store, so that the stop can be checked
    // apart from the buying.
    home.UnlockSkin(SkinType::NEON);
    EXPECT_FALSE(home.m_Red->m_Play);
    panels().CloseCurrentPanel(nullptr, 0);
    RunSeconds(1);
    panels().OpenHomePanel(nullptr, 0);
    RunSeconds(1);
    EXPECT_FALSE(home.m_Red->m_Play);
}

class CoinCountTest : public ShellTest {
protected:
    /// The game-over screen over a balance of 100 coins, with videos ready; its coin total.
    engine::Text& GameOverWith100Coins() {
        // Adds to the balance instead of setting it: a test that has already given 4 coins gets a
        // total of 104. Such coins, and the game they belong to, have to be set up before this
        // call.
        data().AddMoney(100);
        StartAdverts();
        play().GameOver();
        // The panel is opened by hand after the game has ended, so it fills itself from the
        // finished game and the new balance. The wait then lets it settle before the text is read.
        panels().CloseCurrentPanel(nullptr, 0);
        panels().OpenGameOverPanel(nullptr, 0);
        RunSeconds(1.5f);
        return TextAt("Shell/Flow/GameOver/Top/MoneyBar/Money");
    }
};

TEST_F(CoinCountTest, ACoinVideoOnTheGameOverScreenCountsTheTotalUpAtTwentyFiveASecond) {
    engine::Text& total = GameOverWith100Coins();
    EXPECT_EQ(total.text, "100");
    flow().OnClickOpenWatch();
    RunSeconds(5.5f);  // the video to its end
    EngineFixture::Tap(support::kAdvertClose);
    // Stops on the very frame the reward reaches the balance, or after 30 frames without one.
    // Waiting a fixed time instead would let the count run past its first step before it is read.
    for (int frame = 0; frame < 30 && data().m_Money == 100; ++frame) {
        e().RunFrame();
    }
    EXPECT_EQ(total.text, "101") << "the first step at once";
    // At 25 a second, 0.4 s bring ten more steps: 101 + 10 = 111, with one coin of tolerance for
    // where the frames fall.
    RunSeconds(0.4f);
    EXPECT_NEAR(std::stoi(total.text), 111, 1);
    TapAt({540, 400});  // a touch skips: the total keeps what it reached
    const std::string reached = total.text;
    RunSeconds(1);
    EXPECT_EQ(total.text, reached);
    EXPECT_EQ(data().m_Money, 125);
    // The balance becomes 125 + 25 = 150 while the display still stands near 111. Ending at 150
    // shows that the coins skipped by the touch are made up and not lost from the display.
    flow().RewardVideoGetMoney(true);  // a second reward counts on from the value on display
    RunSeconds(1.5f);
    EXPECT_EQ(total.text, "150");
}

// Two rewards overlap. The balance goes 100 + 4 = 104, then 129 with the video's 25 coins, then
// 133 with the doubled 4; the game's own coins go from 4 to 8. The two displays must each stop at
// their own target.
TEST_F(CoinCountTest, DoublingTheCoinsDuringACountUpEndsAtTheBalanceAndTheGamesCoins) {
    StartGame();
    // The game's coins and the balance are separate counters, so a collected coin has to be
    // entered in both.
    play().AddGetMoney(4);  // four board coins collected in this game
    data().AddMoney(4);
    engine::Text& total = GameOverWith100Coins();
    engine::Text& game = TextAt("Shell/Flow/GameOver/Window/Frame/GetMoney");
    EXPECT_EQ(game.text, "+4");
    flow().RewardVideoGetMoney(true);  // a coin video's reward: 25 coins counting up
    RunSeconds(0.3f);
    // An ASSERT, because once the display has reached 129 the rewards no longer overlap and the
    // rest would prove nothing.
    ASSERT_LT(std::stoi(total.text), 129) << "the count-up is running";
    flow().DoubleMoney();  // the doubling video's reward comes meanwhile: the game's 4 coins once more
    EXPECT_EQ(data().m_Money, 133);
    EXPECT_EQ(play().GetMoney(), 8);
    // About 0.3 s at 25 a second bring the display from 104 to roughly 112. The remaining 21 or so
    // coins take a little over 5 s at 4 a second, so 7 s are enough.
    RunSeconds(7);  // the count goes on at the new reward's pace (4 a second) up to the balance
    EXPECT_EQ(total.text, "133");
    EXPECT_EQ(game.text, "+8") << "the game's coins stop at what the game has won";
}

// Takes the whole way through the control and its video, where the test before calls the reward
// directly. The balance must stay at 104 until the video is watched and only then become 108.
TEST_F(CoinCountTest, TheDoubleControlDoublesTheGamesCoinsOnceItsVideoIsWatched) {
    StartGame();
    play().AddGetMoney(4);
    data().AddMoney(4);
    engine::Text& total = GameOverWith100Coins();
    ASSERT_TRUE(Object("Shell/Flow/GameOver/Window/Frame/DoubleMoney").activeSelf()) << "the game won coins";
    Tap("Shell/Flow/GameOver/Window/Frame/DoubleMoney", 0.5f);
    EXPECT_FALSE(Object("Shell/Flow/GameOver/Window/Frame/DoubleMoney").activeSelf()) << "offered once";
    EXPECT_EQ(data().m_Money, 104) << "nothing before the video's reward";
    WatchVideoToTheEnd();
    RunSeconds(2);
    EXPECT_EQ(data().m_Money, 108);
    EXPECT_EQ(play().GetMoney(), 8);
    EXPECT_EQ(total.text, "108");
}

TEST_F(CoinCountTest, ADoubleCoinsVideoClosedEarlySaysWhyAndTheControlComesBackForAnotherTry) {
    StartGame();
    play().AddGetMoney(4);
    data().AddMoney(4);
    GameOverWith100Coins();
    const std::string control = "Shell/Flow/GameOver/Window/Frame/DoubleMoney";
    const std::string tip = "Shell/Flow/GameOver/DoubleTip";
    Tap(control, 0.5f);
    ASSERT_TRUE(AdvertOnScreen());
    EXPECT_FALSE(Object(control).activeSelf());
    // Runs frame by frame until the advert's close control appears, for at most 180 frames, so
    // that the advert is closed as early as it allows.
    for (int frame = 0; frame < 30 * 6 && !e().Find(support::kAdvertClose)->activeInHierarchy(); ++frame) {
        e().RunFrame();
    }
    // Guards the setup: a completed video would earn its reward, and the checks for an unpaid
    // early close would then mean nothing.
    ASSERT_FALSE(AdvertOnScreen()->completed) << "closed before its end";
    CloseAdvert(0.5f);
    EXPECT_TRUE(Object(tip).activeSelf()) << "the player is told why";
    EXPECT_EQ(TextAt(tip + "/Text").text, "看完视频才能翻倍金币");
    EXPECT_EQ(data().m_Money, 104) << "nothing doubled";
    RunSeconds(1);  // the next video loads
    EXPECT_TRUE(Object(control).activeSelf()) << "another video can be shown: the control is back";
    RunSeconds(2);
    EXPECT_FALSE(Object(tip).activeSelf()) << "the note goes by itself";

    // The second try happens on the same game-over screen, so an abandoned video must not use up
    // the offer. The doubling then adds the game's 4 coins once: 104 + 4 = 108.
    Tap(control, 0.5f);
    WatchVideoToTheEnd();
    RunSeconds(2);
    EXPECT_EQ(data().m_Money, 108) << "watched to its end, it doubles";
}

TEST_F(ShellTest, TheSettingsFoldOutUnfoldsOncePerPressBurstAndSwitchesTheSound) {
    auto& settings = *panels().m_Home.Get()->gameObject().GetComponentInChildren<ui::SettingBtns>(true);
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0);
    // If this press counted, it would fold the settings again and OpenSetting would be false
    // below.
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0);  // within the 0.2 s turn: ignored
    EXPECT_TRUE(settings.OpenSetting());
    RunSeconds(0.6f);
    engine::GameObject& audio = Object("Shell/Flow/Home/Top/Settings/Audio");
    EXPECT_TRUE(audio.activeSelf());
    // The sound control comes to rest exactly one pitch to the right of the settings button, so
    // the unfolding must have ended by now.
    EXPECT_EQ(audio.transform.localPosition.x,
              settings.m_Setting->transform.localPosition.x + settings.m_Pitch);
    // Sound is shown by two objects of which one is active, whereas vibration keeps its object and
    // changes the icon's sprite. The checks below differ for that reason.
    Tap("Shell/Flow/Home/Top/Settings/Audio", 0.3f);
    EXPECT_FALSE(data().m_Audio);
    EXPECT_EQ(prefs().GetInt("AUDIO"), 0);
    EXPECT_FALSE(audio.activeSelf());
    EXPECT_TRUE(Object("Shell/Flow/Home/Top/Settings/NOAudio").activeSelf());
    Tap("Shell/Flow/Home/Top/Settings/Vibrate", 0.3f);
    EXPECT_FALSE(data().m_PhoneShake);
    EXPECT_EQ(prefs().GetInt("PHONESHAKE"), 0);
    EXPECT_EQ(Object("Shell/Flow/Home/Top/Settings/Vibrate/Icon").GetComponent<engine::Image>()->sprite,
              "UI/NOTEBOOK/icon_vibrate_off");
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    EXPECT_FALSE(settings.OpenSetting()) << "the fold-out folds when its panel closes";
}

TEST_F(ShellTest, BothModesSpeakEnglishOnceThePlayerChoseIt) {
    classic::RegisterClassicScene(e());
    auto config = std::make_shared<config::GameConfig>();
    // Both entries are set and published before the home screen's Classic button is used, and the
    // classic scene is registered first so that the button has somewhere to go.
    config->showGame = {1, 1};
    config::GameConfigHelper::Publication(e())->Set(config);
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0.6f);
    Tap("Shell/Flow/Home/Top/Settings/Language", 0.6f);
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Classic/Text").text, "Classic");
    EXPECT_EQ(TextAt("Shell/Flow/Home/Top/Settings/Language/Text").text, "中文") << "the way back to Chinese";
    Tap("Shell/Flow/Home/Window/Classic", 1);
    ASSERT_NE(e().Find("Canvas/MainPanel"), nullptr) << "in the classic mode";
    EXPECT_EQ(TextAt("Canvas/MainPanel/Title/Text").text, "Classic");
    EXPECT_EQ(TextAt("Canvas/MainPanel/BtnRestart/Text").text, "New game");
    EXPECT_EQ(TextAt("Canvas/MainPanel/HighScoreBox/Caption").text, "Best");
    Tap("Canvas/MainPanel/BtnSetting", 0.2f);
    EXPECT_EQ(TextAt("Canvas/SettingPanel/Card/BtnHome/Text").text, "Quit game");
    // The way back loads the shooter's screens again, so the captions are looked up anew by path.
    // The language chosen before the change of mode must still hold.
    Tap("Canvas/SettingPanel/Card/BtnBackHome", 1);
    ASSERT_NE(e().Find("Shell/Flow/Home"), nullptr) << "back in the shooter";
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Play/Text").text, "Play");
}

// The store caption is held by reference across the switch, so the very same text object must
// change in place. The pause panel is closed at that moment and must show English when it is
// opened later.
TEST_F(ShellTest, TheLanguageSwitchTurnsEveryCaptionAndIsKept) {
    engine::Text& store = TextAt("Shell/Flow/Home/Window/Btns/Store/Text");
    EXPECT_EQ(store.text, "商店") << "Simplified Chinese on a first start";
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0.6f);
    Tap("Shell/Flow/Home/Top/Settings/Language", 0.3f);
    EXPECT_EQ(store.text, "Store");
    panels().OpenPasuePanel(nullptr, 0);
    EXPECT_EQ(TextAt("Shell/Flow/Pause/Window/Frame/Title").text, "Paused")
        << "a closed panel follows when shown";
    EXPECT_EQ(prefs().GetInt("Localization_Key"), 2);
    Start();
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Btns/Store/Text").text, "Store")
        << "a player who chose English keeps it";
    // A key without an entry comes back as itself, so a missing caption shows up as its key and
    // not as an empty text.
    EXPECT_EQ(localization::Localization::Instance(e()).GetLable("NO_SUCH_KEY", 0), "NO_SUCH_KEY");
}

// Folded controls stay in the scene and are only shrunk, so their touch areas must shrink with
// them. A control still answering at its unfolded size would catch taps on seemingly empty screen.
TEST_F(ShellTest, TheFoldedSettingsTakeNoTapOnTheHomeScreen) {
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0.6f);
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0.6f);  // folded again: its controls stay, shrunk
    const engine::Vec2 screen = e().input().screenSize();
    for (const engine::Vec2 empty : {engine::Vec2{screen.x * 0.88f, screen.y * 0.15f},
                                     engine::Vec2{screen.x * 0.5f, screen.y * 0.25f}}) {
        TapAt(empty);
        RunSeconds(0.3f);
    }
    // The key is written by a choice and not by the start itself, so its absence proves that no
    // tap reached the language control.
    EXPECT_FALSE(prefs().HasKey("Localization_Key")) << "a tap on nothing switched the language";
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Btns/Store/Text").text, "商店");
    EXPECT_TRUE(core::GameDataManager::Instance(e())->m_Audio) << "a tap on nothing muted the sound";
}

struct SystemLanguageCase {
    // Used by CaseName for the test's name, so it must be unique among the cases and hold only
    // characters that GoogleTest accepts there.
    std::string name;
    std::string systemLanguage;
    std::string store;  // the store button's caption on the first start
};

// Takes WithParamInterface rather than TestWithParam because ShellTest already brings in the
// GoogleTest base class.
class FirstStartLanguageTest : public ShellTest, public ::testing::WithParamInterface<SystemLanguageCase> {
protected:
    // The language has to go in through the base constructor, before the game first starts.
    // GoogleTest sets the parameter before it builds the fixture, so GetParam is valid here.
    FirstStartLanguageTest() : ShellTest(WithLanguage(GetParam().systemLanguage)) {}
    // Static because it runs while the base class is not yet constructed. Only the language
    // differs from the usual setup.
    static support::EngineSetup WithLanguage(std::string language) {
        support::EngineSetup setup = Setup();
        setup.systemLanguage = std::move(language);
        return setup;
    }
};

TEST_P(FirstStartLanguageTest, SpeaksTheSystemsLanguageWhenItIsEnglishUntilThePlayerChooses) {
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Btns/Store/Text").text, GetParam().store);
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0.6f);
    Tap("Shell/Flow/Home/Top/Settings/Language", 0.3f);
    // The switch leads to whichever language the first start did not pick: a French system begins
    // with 商店 and moves to Store. The restart keeps the same system language, so only the stored
    // choice can explain that result.
    const std::string other = GetParam().store == "Store" ? "商店" : "Store";
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Btns/Store/Text").text, other);
    Start();
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Btns/Store/Text").text, other) << "the stored choice wins";
}

// English is recognised with or without a region and encoding. Any other language here, the plain
// C locale and an empty setting fall back to Simplified Chinese.
INSTANTIATE_TEST_SUITE_P(Systems, FirstStartLanguageTest,
                         ::testing::Values(SystemLanguageCase{"britishEnglish", "en_GB.UTF-8", "Store"},
                                           SystemLanguageCase{"bareEnglish", "en", "Store"},
                                           SystemLanguageCase{"chinese", "zh_CN.UTF-8", "商店"},
                                           SystemLanguageCase{"french", "fr_FR.UTF-8", "商店"},
                                           SystemLanguageCase{"plainC", "C", "商店"},
                                           SystemLanguageCase{"none", "", "商店"}),
                         support::CaseName{});

}  // namespace

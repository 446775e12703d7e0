// The player's journeys through the shooter scene, driven by taps: start, tutorial, pause,
// resume, restart, home, the continue offer, game over, saving when sent to the background,
// and a restart of the game that resumes the board.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/RunningConfig.h"
#include "core/board/Brick.h"
#include "core/nextvalue/TextTweener.h"
#include "engine/audio/AudioBackend.h"
#include "foundation/GameModes.h"
#include "support/ShellFixture.h"
#include "ui/ShooterMode.h"
#include "ui/panels/ContinuePanel.h"
#include "ui/panels/GameOverPanel.h"
#include "ui/panels/SmallPanels.h"
#include "ui/settings/SettingBtns.h"

namespace {

using core::GameState;

// The tests tap controls by their object path, let frames run, and then compare panels, play state
// and stored preferences. Panel animations and merges take time, so a check right after a tap
// could see a half-finished change.
class JourneyTest : public ShellTest {
protected:
    // Sums the bricks of all columns, which makes it comparable with the BRICKCOUNT that is saved.
    [[nodiscard]] int BrickTotal() {
        int total = 0;
        for (const auto& [column, bricks] : play().m_BricksDic) {
            total += static_cast<int>(bricks.size());
        }
        return total;
    }

    /// Plays a few shots so that the board holds bricks and the game has a score.
    void PlayAFewShots() {
        // Needs a game in play, so StartGame comes first. Tests that need a score or bricks assert
        // that themselves, as the values drawn are not fixed here.
        for (int column : {0, 0, 1, 1, 2, 3, 3}) {
            Shoot(column);
        }
    }
};

// Taps Play directly, because the test is about the state that follows on a first start. GamePause
// is called on the flow itself, so the refusal is shown to be its own and not the work of a hidden
// button.
TEST_F(JourneyTest, TheFirstStartBeginsWithTheTutorialWherePausingDoesNothing) {
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    EXPECT_FALSE(Open(panels().m_Home));
    EXPECT_EQ(play().m_State, GameState::CourseHandle);
    EXPECT_EQ(events->Parameters("ChooseGame"), std::vector<std::string>{"game=1"});
    flow().GamePause();
    RunSeconds(1);
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::CourseHandle);
    Shoot(0);  // the tutorial's shot goes into column 2 whatever the touch
    RunSeconds(1);
    // One shot completes the tutorial and sets the flag that later starts look at.
    EXPECT_TRUE(data().m_Course);
}

// The number shown is the total minus those used minus the one on offer. With two continues the
// first offer shows 2 - 0 - 1 = 1 and the second shows 2 - 1 - 1 = 0.
TEST_F(JourneyTest, ContinueCountTextShowsTheContinuesAfterTheOneOnOffer) {
    // Copies the running configuration and publishes the copy, so the values not set here stay and
    // the object already handed out is not edited.
    auto config = std::make_shared<config::GameConfig>(*config::RunningConfig(e()));
    config->showGame = {0, 1};
    config->continueCount = 2;
    config::GameConfigHelper::Publication(e())->Set(config);
    StartAdverts();
    StartGame();
    engine::Text& count = TextAt("Shell/Flow/Continue/Window/Frame/Count");
    EXPECT_EQ(count.text, "1") << "two continues: one on offer, one after it";
    for (const char* expected : {"1", "0"}) {
        FillBoard();  // the play controller offers the continue on the full board
        RunSeconds(1.5f);
        ASSERT_TRUE(Open(panels().m_Continue)) << "offer showing " << expected;
        EXPECT_EQ(count.text, expected);
        Tap("Shell/Flow/Continue/Window/Frame/Watch", 0.5f);
        WatchVideoToTheEnd();
        // Gives the continue panel time to close and the board time to go on; the next FillBoard
        // needs a game in play.
        RunSeconds(2);
        ASSERT_FALSE(Open(panels().m_Continue));
    }
    // Despite its name, BoolContinueGame is true when the continues are used up.
    EXPECT_TRUE(play().BoolContinueGame()) << "no continue left";
}

// The choice is refused in the flow as well as by hiding the button. The tap comes in before the
// button has been hidden, and the direct call passes the button by; neither may start a game.
TEST_F(JourneyTest, AModeTheConfigurationHidesLeavesTheHomeScreenOpen) {
    // Starts from default values, so only the entry for mode 0 is switched on and the shooter's
    // entry 1 is off.
    auto config = std::make_shared<config::GameConfig>();
    config->showGame = {1, 0};
    config::GameConfigHelper::Publication(e())->Set(config);
    Tap("Shell/Flow/Home/Window/Play", 1);  // hidden by the next frame's mode buttons, tapped at once
    flow().ChooseGame(1);
    RunSeconds(1);
    EXPECT_TRUE(Open(panels().m_Home));
    EXPECT_EQ(play().m_State, GameState::None);
    EXPECT_FALSE(Object("Shell/Flow/Home/Window/Play").activeSelf());
    ASSERT_FALSE(events->Parameters("ChooseGame").empty());
    EXPECT_EQ(events->Parameters("ChooseGame").back(), "game=1") << "the choice is reported all the same";
}

// The home controls are built from the mode list, while the configuration decides by entry number
// which are shown and what they say. The reported choice is that same entry number.
TEST_F(JourneyTest, TheHomeScreenOffersTheModesOfItsListAndChoosingOneOpensItsScene) {
    // The shooter and a mode of a scene of its own at the configuration's entry 2; no classic mode.
    static const foundation::GameModes modes = [] {
        foundation::GameModes list;
        EXPECT_TRUE(list.Add(ui::ShooterMode()));
        EXPECT_TRUE(list.Add({.name = "quiet",
                              .scene = "quiet",
                              .registerScene =
                                  [](engine::Engine& engine, const foundation::GameModes&) {
                                      // An empty scene is enough, since the test only checks that
                                      // the scene becomes active.
                                      engine.RegisterScene("quiet", [](engine::Engine&, engine::Scene&) {});
                                  },
                              .makePlayer = [](int) { return std::unique_ptr<foundation::AutoPlayer>(); },
                              .invariantFailures = [](engine::Engine&) { return std::vector<std::string>{}; },
                              .dumpState = [](engine::Engine&) { return nlohmann::json(); },
                              .home = foundation::HomeControl{"Quiet", 2, "PLAY"}}));
        return list;
    }();
    // The new scenes must be registered before the shooter scene is loaded again, because its home
    // screen is built from the list at that point.
    modes.RegisterScenes(e());
    e().LoadScene(core::kShooterSceneName);
    RunSeconds(1);
    auto config = std::make_shared<config::GameConfig>();
    // Entry 0 is switched on although no mode in the list uses it. Its caption "C" must simply go
    // unused and must not shift "S" and "Q" to other controls.
    config->showGame = {1, 1, 1};
    config->showGameBtnText = {"C", "S", "Q"};
    config::GameConfigHelper::Publication(e())->Set(config);
    // The controls take over a new configuration in a later frame, not inside Set.
    RunSeconds(0.5f);
    EXPECT_EQ(e().Find("Shell/Flow/Home/Window/Classic"), nullptr) << "no control of a mode not in the list";
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Play/Text").text, "S");
    EXPECT_EQ(TextAt("Shell/Flow/Home/Window/Quiet/Text").text, "Q");
    Tap("Shell/Flow/Home/Window/Quiet", 1);
    ASSERT_NE(e().activeScene(), nullptr);
    EXPECT_EQ(e().activeScene()->name(), "quiet");
    EXPECT_EQ(events->Parameters("ChooseGame").back(), "game=2");
}

TEST_F(JourneyTest, PauseHidesTheBoardAndResumeBringsItBack) {
    StartGame();
    PlayAFewShots();
    Tap("Shell/Pause");
    EXPECT_TRUE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::Pause);
    EXPECT_FALSE(Object("Canvas/Content").activeSelf());
    EXPECT_EQ(Object("Shell/Flow/Pause/Window/Frame/Score").GetComponent<engine::Text>()->text,
              std::to_string(play().m_Score));
    Tap("Shell/Flow/Pause/Window/Frame/Continue");
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_TRUE(Object("Canvas/Content").activeSelf());
    // The shots before the pause may have left merges running, so any of the four in-play states
    // is a correct resume.
    EXPECT_TRUE(play().m_State == GameState::StartWait || play().m_State == GameState::Tween ||
                play().m_State == GameState::Handle || play().m_State == GameState::Check)
        << static_cast<int>(play().m_State);
}

// The score was above 0 before the restart, yet the stored best stays 0. The saved brick count is
// cleared as well, so the next start has no old board to resume.
TEST_F(JourneyTest, RestartFromPauseRecordsTheGameWithScoreZeroSoTheBestNeverRises) {
    StartGame();
    PlayAFewShots();
    ASSERT_GT(play().m_Score, 0);
    Tap("Shell/Pause");
    Tap("Shell/Flow/Pause/Window/Frame/Restart", 1.5f);
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::StartWait);
    EXPECT_EQ(play().m_Score, 0);
    EXPECT_EQ(prefs().GetInt("MAXSCORE"), 0);
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), 0);
}

// Leaves the same stored values as a restart, but the play state ends at None instead of
// StartWait: no new game begins until the player chooses one.
TEST_F(JourneyTest, HomeFromPauseRecordsTheGameAndRestsTheBoard) {
    StartGame();
    PlayAFewShots();
    Tap("Shell/Pause");
    Tap("Shell/Flow/Pause/Window/Frame/Home", 1.5f);
    EXPECT_TRUE(Open(panels().m_Home));
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::None);
    EXPECT_EQ(prefs().GetInt("MAXSCORE"), 0);
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), 0);
}

// StartAdverts is not called, so no video can be ready and the full board skips the continue
// offer.
TEST_F(JourneyTest, AFullBoardWithoutAVideoEndsTheGameAndHomeFollows) {
    StartGame();
    FillBoard();
    RunSeconds(2);
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(play().m_State, GameState::GameOver);
    EXPECT_FALSE(Object("Canvas/Content").activeSelf());
    // The stored best was 0, so the score of this game becomes the best. Only a game that ends by
    // itself raises it; restart and home from pause do not.
    EXPECT_EQ(prefs().GetInt("MAXSCORE"), play().m_Score);
    EXPECT_EQ(Object("Shell/Flow/GameOver/Window/Frame/Score").GetComponent<engine::Text>()->text,
              std::to_string(play().m_Score));
    // No locked skin is affordable: the captions pulse instead of the store badge.
    auto& over = dynamic_cast<ui::GameOverPanel&>(*panels().m_GameOver.Get());
    EXPECT_FLOAT_EQ(over.m_Share->m_Time, 5);
    EXPECT_FLOAT_EQ(over.m_Share->m_Delay, 1);
    EXPECT_FLOAT_EQ(over.m_Restart->m_Time, -1);
    EXPECT_FLOAT_EQ(over.m_Restart->m_Delay, 10);
    EXPECT_FALSE(over.m_Red->gameObject().activeSelf());

    Tap("Shell/Flow/GameOver/Window/Btns/Home", 1.5f);
    EXPECT_TRUE(Open(panels().m_Home));
    EXPECT_FALSE(Open(panels().m_GameOver));
    EXPECT_EQ(play().m_State, GameState::None);
}

// Counts over the whole play log of the silent backend, so callers compare with an earlier count.
// The reference cast throws if another audio backend is in use, which fails the test at once.
int NewBestFanfares(engine::Engine& e) {
    const auto& played = dynamic_cast<engine::SilentAudio&>(e.audio()).played();
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "NewBest"; }));
}

TEST_F(JourneyTest, AGameAboveTheBestEndsWithANewBestMomentInEitherLanguageAndOneBelowItDoesNot) {
    const std::string ribbon = "Shell/Flow/GameOver/Window/Frame/NewBest";
    struct Case {
        const char* name;
        // Compared with a strict "greater than", so a score equal to the best is no new best.
        int best;  // the best before the game
        bool english;
    };
    for (const Case& c : {Case{"first game, Chinese", 0, false}, Case{"above the best, English", 1, true},
                          Case{"below the best", 1'000'000, false}}) {
        SCOPED_TRACE(c.name);
        // The values are stored and committed before Start, because the game reads its best score
        // and language when it starts. A language key of 2 gives English here and 0 gives Chinese.
        prefs().SetInt("MAXSCORE", c.best);
        prefs().SetInt("Localization_Key", c.english ? 2 : 0);
        ASSERT_TRUE(prefs().Commit());
        Start();
        // Taken after the start and before the game, so the later difference holds just the
        // fanfares of this one.
        const int fanfares = NewBestFanfares(e());
        StartGame();
        FillBoard();
        // The panel and its ribbon must already be there after 0.2 s. Sound, size and swing are
        // checked later, once the pop-in has had time to finish.
        RunSeconds(0.2f);
        const bool newBest = play().m_Score > c.best;
        // Guards the case table: if the filled board ever scored 1 or less, or over a million, the
        // cases would no longer test what their names say.
        ASSERT_EQ(newBest, c.best < 1'000'000) << "the board filled with a score of " << play().m_Score;
        EXPECT_TRUE(Open(panels().m_GameOver));
        EXPECT_EQ(Object(ribbon).activeSelf(), newBest);
        RunSeconds(1.5f);
        EXPECT_EQ(NewBestFanfares(e()) - fanfares, newBest ? 1 : 0);
        if (newBest) {
            EXPECT_EQ(TextAt(ribbon + "/Text").text, c.english ? "New best!" : "新纪录！");
            EXPECT_NEAR(Object(ribbon).transform.localScale.x, 1.f, 0.01f) << "popped in";
            const float tilt = Object(ribbon).transform.localEulerAngles.z;
            // Two samples of the angle prove the swing. The gap must not be a whole period of it,
            // or both samples would be equal, so a change of the swing's speed may need another
            // gap.
            RunSeconds(0.45f);
            EXPECT_NE(Object(ribbon).transform.localEulerAngles.z, tilt) << "and swings while it is up";
            EXPECT_EQ(TextAt("Shell/Flow/GameOver/Window/Frame/MaxScore").text,
                      std::to_string(play().m_Score));
        }
    }
}

// The note shows itself and goes away without a tap, and the game-over panel beneath stays open
// throughout.
TEST_F(JourneyTest, TheShareControlShowsTheComingSoonNoteForAMoment) {
    StartGame();
    FillBoard();
    RunSeconds(2);
    ASSERT_TRUE(Open(panels().m_GameOver));
    engine::GameObject& note = Object("Shell/Flow/ComingTips");
    EXPECT_FALSE(note.activeSelf());
    Tap("Shell/Flow/GameOver/Window/Btns/Share", 0.6f);
    EXPECT_TRUE(note.activeSelf());
    EXPECT_GT(note.transform.localScale.x, 0.5f) << "the note has grown in";
    RunSeconds(2);
    EXPECT_FALSE(note.activeSelf()) << "and is gone again";
    EXPECT_TRUE(Open(panels().m_GameOver));
}

// All these tests begin on the open offer and differ in how it ends: video completed, closed
// early, impossible to show, declined, or timed out.
class ContinueOfferTest : public JourneyTest {
protected:
    /// A game played until its board fills while a video can be shown: the play controller offers
    /// the continue.
    void ReachTheOffer(bool splash = false) {
        // A fill of 100 lets the adverts load; with 0 the board would fill without any offer and
        // the checks below would stop the helper.
        StartAdverts(100, splash);
        if (splash) {
            ASSERT_TRUE(AdvertOnScreen()) << "the splash at start";
            // The splash needs time before it can be skipped, and it has to be gone before the
            // game starts or it would cover the taps.
            RunSeconds(3);
            CloseAdvert();  // skipped
        }
        StartGame();
        FillBoard();
        // One second of the 5 s countdown is spent here. The times in the countdown tests build on
        // it.
        RunSeconds(1);
        ASSERT_TRUE(Open(panels().m_Continue));
        // A failed ASSERT in a helper leaves only the helper, and the calling test goes on, so the
        // first failure reported is the one to read.
        ASSERT_EQ(play().m_State, GameState::ContinueWait);
    }
    /// The player takes the offer: the rewarded video starts.
    void TakeTheOffer() {
        Tap("Shell/Flow/Continue/Window/Frame/Watch", 0.5f);
        ASSERT_TRUE(AdvertOnScreen());
        ASSERT_EQ(AdvertOnScreen()->format, platform_admediation::AdFormat::RewardedVideo);
    }
    // Gives 0 for an empty board, so an upper limit on it also holds when nothing is left.
    [[nodiscard]] std::size_t LongestColumn() {
        std::size_t longest = 0;
        for (const auto& [column, bricks] : play().m_BricksDic) {
            longest = std::max(longest, bricks.size());
        }
        return longest;
    }
};

TEST_F(ContinueOfferTest, AVideoWatchedToTheEndContinuesTheGameOnceAndTheNextFullBoardEndsIt) {
    ReachTheOffer();
    TakeTheOffer();
    // Read once the video is up and compared exactly: the board may not creep down even slightly
    // while the player cannot see it.
    const float descent = play().m_DownValue;
    RunSeconds(2);
    EXPECT_EQ(play().m_DownValue, descent) << "the board rests under the video";
    WatchVideoToTheEnd();
    RunSeconds(1);
    EXPECT_FALSE(AdvertOnScreen());
    EXPECT_FALSE(Open(panels().m_Continue));
    EXPECT_FALSE(Open(panels().m_GameOver));
    // After a continue the board may be in any of several in-play states, so the test only rules
    // out the two that would mean the game has stopped.
    EXPECT_NE(play().m_State, GameState::GameOver);
    EXPECT_NE(play().m_State, GameState::ContinueWait);
    EXPECT_LE(LongestColumn(), 3u) << "only the top three rows stay";
    EXPECT_EQ(play().ContinuesUsed(), 1);
    EXPECT_EQ(TextAt("Shell/Flow/Continue/Window/Frame/Count").text, "0");
    EXPECT_EQ(prefs().GetInt("RewardShowCount"), 1);

    // No continue is left: the next full board ends the game at once, and its advert follows.
    FillBoard();
    RunSeconds(2);
    EXPECT_TRUE(Open(panels().m_GameOver));
    // The position tells the way the game ended: "GameOver" when there was no offer,
    // "ContinueToGameOver" after an offer that was declined or ran out.
    EXPECT_EQ(InterstitialsShown(), (std::vector<std::string>{"GameOver"}));
    EXPECT_EQ(play().ContinuesUsed(), 1);
}

TEST_F(ContinueOfferTest, AVideoClosedEarlyGrantsNothingAndTheOfferWaitsWithItsCountdownStopped) {
    ReachTheOffer();
    auto& panel = dynamic_cast<ui::ContinuePanel&>(*panels().m_Continue.Get());
    RunSeconds(1);
    TakeTheOffer();
    // Read after the video has started, so the equality later shows that the countdown stopped at
    // the tap and not only when the video closed.
    const float frozen = panel.m_Timer;
    const engine::Vec3 bar = panel.m_TimerImage->transform.localPosition;
    // One second is too short to earn the reward, which makes the close below an early one.
    RunSeconds(1);
    CloseAdvert();
    EXPECT_FALSE(AdvertOnScreen());
    // Longer than the whole 5 s countdown, so a timer that was still running would have ended the
    // game by now.
    RunSeconds(8);
    EXPECT_TRUE(Open(panels().m_Continue));
    // The state moves from ContinueWait to Pause: the offer now waits for the player, with no time
    // limit.
    EXPECT_EQ(play().m_State, GameState::Pause);
    EXPECT_FLOAT_EQ(panel.m_Timer, frozen);
    EXPECT_EQ(panel.m_TimerImage->transform.localPosition, bar);
    EXPECT_EQ(play().ContinuesUsed(), 0);

    Tap("Shell/Flow/Continue/Window/Frame/NoThanks", 2);
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(InterstitialsShown(), (std::vector<std::string>{"ContinueToGameOver"}));
}

// The three cases differ in which adverts can load. With a fault on the rewarded placement alone,
// interstitials still fill, so the game-over one appears; with a fill of 0 nothing does.
TEST_F(ContinueOfferTest, WithoutAVideoAFullBoardEndsTheGameWithoutAnOffer) {
    const struct {
        const char* name;
        int fill;
        // Empty means that no fault is injected and the fill alone decides.
        std::optional<platform_admediation::Fault> rewardFault;
        std::vector<std::string> interstitials;
    } cases[] = {
        {"nothing fills", 0, std::nullopt, {}},
        {"video loads never answer", 100, platform_admediation::Fault::LoadStuck, {"GameOver"}},
        {"video loads fail", 100, platform_admediation::Fault::LoadFails, {"GameOver"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (c.rewardFault) {
            // Has to come before StartAdverts, or a video could be loaded before the fault applies
            // and the offer would open.
            network().InjectFault(RewardPlacement(), *c.rewardFault, -1);
        }
        StartAdverts(c.fill);
        StartGame();
        FillBoard();
        // Checked before more time runs, so an offer that opened and was closed again would be
        // noticed.
        EXPECT_FALSE(Open(panels().m_Continue));
        RunSeconds(2);
        EXPECT_TRUE(Open(panels().m_GameOver));
        EXPECT_EQ(play().ContinuesUsed(), 0);
        EXPECT_EQ(InterstitialsShown(), c.interstitials);
    }
}

// Follows the 5 s countdown: 1 s in ReachTheOffer plus 1.5 s leaves 2.5 s, above the 2 s mark.
// Another 1.2 s leaves 1.3 s, below it, and the last 3 s take it past zero.
TEST_F(ContinueOfferTest, TheCountdownRunsOutIntoGameOverWithTheBarAtTheBottom) {
    ReachTheOffer();
    auto& panel = dynamic_cast<ui::ContinuePanel&>(*panels().m_Continue.Get());
    RunSeconds(1.5f);  // about 2.5 s of the 5 s remain
    EXPECT_FALSE(panel.m_ReturnTimeImage->activeSelf());
    RunSeconds(1.2f);
    EXPECT_TRUE(panel.m_ReturnTimeImage->activeSelf()) << "less than 2 s remain";
    RunSeconds(3);
    // An exact comparison: the bar must be set to its end position, not left where the last
    // frame's step happened to put it.
    EXPECT_EQ(panel.m_TimerImage->transform.localPosition.y, ui::ContinuePanel::BottumPosY);
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(play().m_State, GameState::GameOver);
    EXPECT_FALSE(Object("Canvas/Content").activeSelf());
    EXPECT_EQ(InterstitialsShown(), (std::vector<std::string>{"ContinueToGameOver"}));
}

TEST_F(ContinueOfferTest, TheCountdownRestsWhileTheLoadingCoverIsUp) {
    ReachTheOffer();
    auto& panel = dynamic_cast<ui::ContinuePanel&>(*panels().m_Continue.Get());
    panels().ShowLoading(nullptr, 0);
    // One frame puts the cover in effect before the timer is read; otherwise the first step could
    // still count and the values would differ.
    e().RunFrame();
    const float left = panel.m_Timer;
    RunSeconds(1);
    EXPECT_FLOAT_EQ(panel.m_Timer, left);
    // The second half shows that the rest is temporary: with the cover gone the same timer falls
    // again.
    RunSeconds(1);  // the cover is gone
    EXPECT_LT(panel.m_Timer, left);
}

// The offer has used 1 s when the window is minimised, and 1 s and 3 s more pass under the splash.
// That makes 5 s, so a countdown that did not rest would have run out.
TEST_F(ContinueOfferTest, TheCountdownRestsUnderTheSplashOfAReturnToTheGame) {
    ReachTheOffer(true);
    auto& panel = dynamic_cast<ui::ContinuePanel&>(*panels().m_Continue.Get());
    // The pause and the return follow each other with no frame between them, and the return alone
    // must bring up the splash.
    e().NotifyPause(true);  // the player minimises the window and restores it
    e().NotifyPause(false);
    RunSeconds(1);
    ASSERT_TRUE(AdvertOnScreen());
    ASSERT_EQ(AdvertOnScreen()->format, platform_admediation::AdFormat::Splash);
    const float left = panel.m_Timer;
    RunSeconds(3);
    EXPECT_FLOAT_EQ(panel.m_Timer, left);
    CloseAdvert(0.5f);  // skipped
    EXPECT_TRUE(Open(panels().m_Continue));
    EXPECT_LT(panel.m_Timer, left) << "and counts down again";
}

TEST_F(ContinueOfferTest, AVideoThatCannotPlayEndsTheGame) {
    ReachTheOffer();
    // Injected after the offer is open, so the video is loaded and offered but fails when it
    // should start. A fault on loading would have prevented the offer instead.
    network().InjectFault(RewardPlacement(), platform_admediation::Fault::ShowFails);
    Tap("Shell/Flow/Continue/Window/Frame/Watch", 2);
    // The game over may put its own interstitial on screen, so an advert as such is allowed here
    // and only a rewarded video is not.
    EXPECT_FALSE(AdvertOnScreen().has_value() &&
                 AdvertOnScreen()->format == platform_admediation::AdFormat::RewardedVideo);
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(play().ContinuesUsed(), 0);
}

TEST_F(ContinueOfferTest, NoVideoWhenAskedAgainEndsTheGame) {
    ReachTheOffer();
    TakeTheOffer();
    // Set while the first video plays, because its replacement is loaded after that one is used up
    // and must already meet the fault.
    network().InjectFault(RewardPlacement(), platform_admediation::Fault::LoadFails, -1);
    CloseAdvert();  // early: the video is used up and the next one fails to load
    ASSERT_TRUE(Open(panels().m_Continue));
    Tap("Shell/Flow/Continue/Window/Frame/Watch", 2);
    EXPECT_TRUE(Open(panels().m_GameOver));
    EXPECT_FALSE(Open(panels().m_gameOverWatch)) << "the wait panel opens only over home or game over";
    // Only the first video was really shown; the second request found none and must not be
    // counted.
    EXPECT_EQ(prefs().GetInt("RewardShowCount"), 1);
}

// Going to the background saves the board during play, but not here. A full or finished board
// written back would be offered for resuming at the next start.
TEST_F(ContinueOfferTest, NothingIsSavedDuringTheOfferOrOnTheGameOverScreen) {
    ReachTheOffer();
    const int bricks = prefs().GetInt("BRICKCOUNT");
    const int score = prefs().GetInt("SCORE");
    e().NotifyPause(true);
    e().NotifyPause(false);
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), bricks);
    EXPECT_EQ(prefs().GetInt("SCORE"), score);

    Tap("Shell/Flow/Continue/Window/Frame/NoThanks", 2);
    ASSERT_TRUE(Open(panels().m_GameOver));
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), 0) << "the finished game was recorded";
    // Pausing and quitting are two separate chances to save, and neither may bring the recorded
    // game's bricks back.
    e().NotifyPause(true);
    e().Quit();
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), 0);
}

// Each control has its own advert position, and whatever state it leads to must stay frozen until
// the advert is closed.
TEST_F(JourneyTest, EachWayOnFromThePausePanelShowsItsAdvertUnderWhichTheBoardRests) {
    const struct {
        const char* control;
        const char* position;
    } cases[] = {{"Home", "PopGameHome"}, {"Restart", "PopNewGame"}, {"Continue", "PopContinueGame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // Each case gets a newly started game, so the list of interstitials holds only the one
        // from this control.
        Start();
        StartAdverts();
        StartGame();
        PlayAFewShots();
        Tap("Shell/Pause");
        Tap(std::string("Shell/Flow/Pause/Window/Frame/") + c.control, 1.5f);
        EXPECT_FALSE(Open(panels().m_Pause));
        EXPECT_EQ(InterstitialsShown(), std::vector<std::string>{c.position});
        ASSERT_TRUE(AdvertOnScreen());
        const float descent = play().m_DownValue;
        // Home, restart and continue lead to different states, so the state is compared with
        // itself a second later and not with a fixed value.
        const GameState state = play().m_State;
        RunSeconds(1);
        EXPECT_EQ(play().m_DownValue, descent);
        EXPECT_EQ(play().m_State, state);
        CloseAdvert();
        EXPECT_FALSE(AdvertOnScreen());
    }
}

TEST_F(JourneyTest, TheGameOverScreensHomeControlPassesTheLoadingCoverAndItsAdvert) {
    StartAdverts();
    StartGame();
    FillBoard();
    RunSeconds(1);
    Tap("Shell/Flow/Continue/Window/Frame/NoThanks", 3);
    ASSERT_TRUE(Open(panels().m_GameOver));
    CloseAdvert();  // the game over's own
    // Half a second catches the cover while it is up and before its advert. The list of
    // interstitials still has one entry here, which fixes the order: cover first, then
    // "ShowVideo", then home.
    Tap("Shell/Flow/GameOver/Window/Btns/Home", 0.5f);
    EXPECT_TRUE(panels().m_Loading->UIState()) << "the cover is up";
    EXPECT_EQ(InterstitialsShown(), std::vector<std::string>{"ContinueToGameOver"});
    RunSeconds(2.5f);
    EXPECT_FALSE(panels().m_Loading->UIState());
    EXPECT_EQ(InterstitialsShown(), (std::vector<std::string>{"ContinueToGameOver", "ShowVideo"}));
    EXPECT_TRUE(Open(panels().m_Home));
}

TEST_F(JourneyTest, TheMilestoneNoticesContinueShowsItsAdvert) {
    // An unfinished board from the last run, two 1024s on top of each other: the next pass makes 2048.
    prefs().SetString("0", "1024:1024");
    // Has to match the two bricks in the saved column text.
    prefs().SetInt("BRICKCOUNT", 2);
    // Marks the tutorial as done, so the start goes to the saved board and not to the tutorial
    // shot.
    prefs().SetInt("COURSE", 1);
    // The preferences must be in place before this, since the saved board is read by the game that
    // starts here.
    Start();
    StartAdverts();
    StartGame();
    // Column 4 is away from the saved pair in column 0. The shot only sets off the pass in which
    // 1024 + 1024 becomes 2048.
    Shoot(4);
    RunSeconds(2);
    ASSERT_TRUE(Open(panels().m_Achievement));
    Tap("Shell/Flow/Achievement/Window/Frame/Continue", 1.5f);
    EXPECT_FALSE(Open(panels().m_Achievement));
    EXPECT_EQ(InterstitialsShown(), std::vector<std::string>{"AchievementContinue"});
}

TEST_F(JourneyTest, SentToTheBackgroundDuringPlayTheBoardIsSavedAndARestartResumesIt) {
    StartGame();
    PlayAFewShots();
    // Lets running merges finish; otherwise the score and brick count could still change between
    // reading them and saving.
    RunSeconds(2);
    Tap("Shell/Pause");
    const int score = play().m_Score;
    const int bricks = BrickTotal();
    ASSERT_GT(bricks, 0);
    e().NotifyPause(true);
    // Checked without a frame in between, because the save has to happen inside the pause notice:
    // a phone may stop the application right after it.
    EXPECT_EQ(prefs().GetInt("SCORE"), score);
    EXPECT_EQ(prefs().GetInt("BRICKCOUNT"), bricks);

    Start();  // the game is closed and opened again
    ASSERT_TRUE(Open(panels().m_Home));
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    EXPECT_EQ(play().m_Score, score);
    EXPECT_EQ(BrickTotal(), bricks);
}

// The application's foreground, as a phone means it: switching to another window and back is
// no leaving; minimising is, and pauses the game as its pause control does; the restore is the
// return, with its splash over the pause panel.
TEST_F(JourneyTest, AMinimisePausesTheGameAndTheRestoreShowsTheSplashAFocusSwitchDoesNeither) {
    // Focus and pause are separate notices, and only the pause one may save, pause the game and
    // lead to a splash on return.
    StartAdverts(100, /*splash=*/true);
    DismissAdverts();  // the splash of the start
    StartGame();
    PlayAFewShots();
    // Without this wait the missing splash in the loop below could be due to the quiet time and
    // would prove nothing about focus switches.
    RunSeconds(10);  // the splash's quiet time is over
    for (int i = 0; i < 3; ++i) {
        e().NotifyFocus(false);
        RunSeconds(2);
        e().NotifyFocus(true);
        RunSeconds(2);
    }
    EXPECT_FALSE(AdvertOnScreen().has_value()) << "no splash for a focus switch";
    EXPECT_FALSE(Open(panels().m_Pause)) << "nor a pause";
    EXPECT_NE(play().m_State, GameState::Pause);

    e().NotifyPause(true);  // minimised
    RunSeconds(1);
    EXPECT_TRUE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::Pause);
    EXPECT_GT(prefs().GetInt("BRICKCOUNT"), 0) << "and saved";
    e().NotifyPause(false);  // restored
    RunSeconds(1);
    ASSERT_TRUE(AdvertOnScreen().has_value());
    EXPECT_EQ(AdvertOnScreen()->format, platform_admediation::AdFormat::Splash);
    // Gives up after 120 frames. Escape does not close an advert whose close control is not
    // showing yet, so pressing too early would leave the splash up.
    for (int frame = 0; frame < 30 * 4 && !Object(support::kAdvertClose).activeInHierarchy(); ++frame) {
        e().RunFrame();
    }
    e().input().KeyDown(engine::Key::Escape);  // the back key skips the splash, and only that
    // The frame between key down and key up is needed for the press to be seen.
    e().RunFrame();
    e().input().KeyUp(engine::Key::Escape);
    RunSeconds(1);
    EXPECT_FALSE(AdvertOnScreen().has_value());
    EXPECT_TRUE(Open(panels().m_Pause)) << "the player comes back to the pause panel";
}

// The tests start on the home screen with a video loaded and the coin control showing.
class CoinVideoTest : public JourneyTest {
protected:
    /// Advertising starts while the player is in a game; back home, the coin video is offered.
    void BackHomeWithAVideo() {
        StartAdverts(100);
        StartGame();
        Tap("Shell/Pause");
        Tap("Shell/Flow/Pause/Window/Frame/Home", 2.5f);
        ASSERT_TRUE(Open(panels().m_Home));
        // Until it is closed, this advert lies over the home screen and would take the tap on the
        // coin control.
        CloseAdvert();  // the interstitial on the way home
        ASSERT_TRUE(Object(kWatch).activeInHierarchy());
    }
    static constexpr const char* kWatch = "Shell/Flow/Home/Window/WatchMoney";
};

TEST_F(CoinVideoTest, AVideoWatchedToTheEndGrantsTwentyFiveOnceAndTheControlGoes) {
    BackHomeWithAVideo();
    const int before = data().m_Money;
    Tap(kWatch, 0.5f);
    ASSERT_TRUE(AdvertOnScreen());
    // Long enough for the video to earn its reward, so the close below counts as a finished view.
    RunSeconds(5.5f);
    // A double tap on the close control: the second lands on the home screen (and stops the coin
    // count-up where it is, as any touch does).
    const engine::Vec2 close = Object(support::kAdvertClose).WorldPosition().xy();
    TapAt(close);
    TapAt(close);
    RunSeconds(2);
    // The double tap must not pay twice: 25 more, not 50.
    EXPECT_EQ(data().m_Money, before + 25);
    EXPECT_EQ(prefs().GetInt("MONEY"), before + 25) << "coins are written at once";
    EXPECT_FALSE(Object(kWatch).activeSelf());
    EXPECT_EQ(Object("Shell/Flow/Home/Window/Btns").transform.localPosition.y, 120.f);
    EXPECT_EQ(events->Parameters("Uparpu_RewardedVideo_Show"),
              std::vector<std::string>{"position=OnClickOpenWatch"});

    // Called directly because the control on the home screen is hidden by now. Two finished videos
    // add up to 2 x 25 = 50.
    flow().OnClickOpenWatch();  // a second video in a row, its reloaded successor
    WatchVideoToTheEnd();
    RunSeconds(2);
    EXPECT_EQ(data().m_Money, before + 50);
}

TEST_F(CoinVideoTest, WithoutAVideoTheControlOpensTheWaitPanelWhoseCloseAppearsAfterThreeSeconds) {
    BackHomeWithAVideo();
    const int before = data().m_Money;
    Tap(kWatch, 0.5f);
    // Set while the first video is still up, so that its replacement fails and the next tap finds
    // nothing to play.
    network().InjectFault(RewardPlacement(), platform_admediation::Fault::LoadFails, -1);
    CloseAdvert();  // early: no reward, and the next video fails to load
    EXPECT_EQ(data().m_Money, before);
    Tap(kWatch);
    ASSERT_TRUE(Open(panels().m_gameOverWatch));
    auto& watch = dynamic_cast<ui::GameOverWatch&>(*panels().m_gameOverWatch.Get());
    engine::GameObject& close = Object("Shell/Flow/Watch/Window/Frame/Close");
    EXPECT_FALSE(close.activeSelf());
    RunSeconds(2.2f);
    EXPECT_TRUE(close.activeSelf());
    EXPECT_TRUE(watch.m_bfetch) << "still waiting";
    network().ClearFaults();
    RunSeconds(5);  // the next preload loads one
    // m_bfetch is true while the panel waits for a video and turns false once one is loaded. That
    // does not start the video: the player still closes the panel by hand.
    EXPECT_FALSE(watch.m_bfetch);
    EXPECT_FALSE(AdvertOnScreen()) << "the wait panel plays no video itself";
    Tap("Shell/Flow/Watch/Window/Frame/Close");
    EXPECT_FALSE(Open(panels().m_gameOverWatch));
    EXPECT_TRUE(Open(panels().m_Home));
}

// The rating is offered on the way home from a finished game, so each round plays to the game over
// and uses its Home control.
class RatingTest : public JourneyTest {
protected:
    /// Plays a game to its end and goes home from the game-over screen.
    void FinishAGameAndGoHome() {
        StartGame();
        FillBoard();
        RunSeconds(2);
        ASSERT_TRUE(Open(panels().m_GameOver));
        Tap("Shell/Flow/GameOver/Window/Btns/Home", 3);  // through the loading cover
    }
};

// The offers fall on games 3, 6 and 9 for as long as the player has not rated. "Later" stores
// nothing, so it only puts the question off to the next multiple of three.
TEST_F(RatingTest, EveryThirdFinishedGameOffersTheRatingUntilThePlayerRates) {
    for (int game = 1; game <= 2; ++game) {
        FinishAGameAndGoHome();
        EXPECT_FALSE(Open(panels().m_Grade)) << "game " << game;
    }
    FinishAGameAndGoHome();
    ASSERT_TRUE(Open(panels().m_Grade)) << "the third game home offers the rating";
    Tap("Shell/Flow/Grade/Window/Frame/Later");
    EXPECT_FALSE(Open(panels().m_Grade));
    EXPECT_TRUE(Open(panels().m_Home));
    EXPECT_EQ(prefs().GetInt("GRADE"), 0);

    for (int game = 4; game <= 6; ++game) {
        FinishAGameAndGoHome();
    }
    ASSERT_TRUE(Open(panels().m_Grade)) << "asked again three games later";
    // The star names count from 0, so Star4 is the fifth star.
    Tap("Shell/Flow/Grade/Window/Frame/Star4");  // five stars
    EXPECT_FALSE(Open(panels().m_Grade));
    EXPECT_TRUE(data().m_Grade);
    EXPECT_EQ(prefs().GetInt("GRADE"), 1) << "kept at once";
    EXPECT_EQ(log().Count(engine::LogLevel::Info, "GradeGame: store page of com.twofold.game"), 1);

    // Game 9 would be the next one to ask, so three more games are the least that can show that
    // the question no longer comes.
    for (int game = 7; game <= 9; ++game) {
        FinishAGameAndGoHome();
    }
    EXPECT_FALSE(Open(panels().m_Grade)) << "a player who rated is not asked again";
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    EXPECT_FALSE(Open(panels().m_Home)) << "and home leads on as before";
}

TEST_F(RatingTest, FewStarsRateWithoutTheStorePage) {
    for (int game = 1; game <= 3; ++game) {
        FinishAGameAndGoHome();
    }
    ASSERT_TRUE(Open(panels().m_Grade));
    // The short wait catches the panel while the stars are still to be seen. Star1 is the second
    // star, as the names count from 0.
    Tap("Shell/Flow/Grade/Window/Frame/Star1", 0.2f);  // two stars: rated at once
    EXPECT_TRUE(data().m_Grade);
    // Matches the start of the line only, so a store page of any name would be counted and fail
    // the test.
    EXPECT_EQ(log().Count(engine::LogLevel::Info, "GradeGame: store page", support::LogCapture::Match::Start),
              0);
    EXPECT_EQ(Object("Shell/Flow/Grade/Window/Frame/Star2").GetComponent<engine::Image>()->sprite,
              "UI/NOTEBOOK/icon_star_off")
        << "the stars after the choice are shown empty";
}

TEST_F(JourneyTest, TheBackKeyClosesTheOpenPanelElsePauses) {
    // One press with the key down for a single frame, followed by enough time for a panel to open
    // or close before the next check.
    auto back = [this] {
        e().input().KeyDown(engine::Key::Escape);
        e().RunFrame();
        e().input().KeyUp(engine::Key::Escape);
        RunSeconds(1.2f);
    };
    // With the fold-out open over the home screen, one press must fold it and do no more. Each
    // press here undoes just the topmost thing.
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0.6f);
    back();
    EXPECT_FALSE(panels().m_Home->gameObject().GetComponentInChildren<ui::SettingBtns>()->OpenSetting());
    EXPECT_TRUE(Open(panels().m_Home)) << "the fold-out folds first";
    Tap("Shell/Flow/Home/Window/Btns/Store");
    back();
    EXPECT_FALSE(Open(panels().m_Store));
    EXPECT_TRUE(Open(panels().m_Home));
    // Nothing is open above home now, so the press has no effect and does not start a game or
    // leave the screen.
    back();
    EXPECT_TRUE(Open(panels().m_Home)) << "home stays";

    StartGame();
    PlayAFewShots();
    back();
    EXPECT_TRUE(Open(panels().m_Pause));
    EXPECT_EQ(play().m_State, GameState::Pause);
    // The same key resumes from the pause panel, so two presses in a row bring the player back
    // into play.
    back();
    EXPECT_FALSE(Open(panels().m_Pause));
    EXPECT_NE(play().m_State, GameState::Pause);
    FillBoard();
    RunSeconds(2);
    ASSERT_TRUE(Open(panels().m_GameOver));
    back();
    EXPECT_TRUE(Open(panels().m_Home)) << "from game over, back goes home";
}

}  // namespace

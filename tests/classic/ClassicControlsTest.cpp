// The classic scene's settings, dialogs and keys as the player meets them: the how-to, the
// rating, the coming-soon note, quitting that asks first, "Load save" that never loads a
// finished game, the back key, both languages, and a resized window fitted again.

#include <gtest/gtest.h>

#include "classic/SaveFormat.h"
#include "classic/TileStyleHolder.h"
#include "engine/ui/Canvas.h"
#include "localization/Localization.h"
#include "support/ClassicSceneFixture.h"

namespace classic::testing {
namespace {

using engine::Key;

// A full board on which nothing can move: a finished game.
constexpr const char* kFinished = "0,2|1,4|2,2|3,4|4,4|5,2|6,4|7,2|8,2|9,4|10,2|11,4|12,4|13,2|14,4|15,2";

// Plays the part of someone using the menus: taps go to controls by their scene path, and the
// results are read from which panels are shown, what their labels say and what the preferences
// hold. Most tests enter the scene, open the settings and follow one button from there. Saves and
// the language are set before entering, so that the scene starts with them. Tap fails on a control
// that is hidden, so a sequence of taps also checks that each panel is still open when the next
// one needs it.
class ClassicControlsTest : public ClassicSceneTest {
protected:
    // False for a missing object as well as for one hidden by itself or by a parent. A mistyped
    // path would therefore pass an expectation that something is not shown.
    [[nodiscard]] bool Shown(const std::string& path) const {
        const engine::GameObject* o = engine().Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    void OpenSettings() {
        Tap("Canvas/MainPanel/BtnSetting");
        // Ends only this helper when it fails; the calling test carries on and its next tap fails
        // too.
        ASSERT_TRUE(Shown("Canvas/SettingPanel"));
    }
};

TEST_F(ClassicControlsTest, HelpShowsTheHowToAndGotItCloses) {
    Enter();
    OpenSettings();
    Tap("Canvas/SettingPanel/Card/BtnHelp");
    ASSERT_TRUE(Shown("Canvas/HowToPanel"));
    EXPECT_NE(Label("Canvas/HowToPanel/Card/Text").find('\n'), std::string::npos)
        << "the how-to runs over lines";
    // An arrow key would normally make a move, so an unchanged count shows that the open panel
    // holds it back.
    Press(Key::Left);
    EXPECT_EQ(gm().moveCount(), 0) << "the board rests under the how-to";
    Tap("Canvas/HowToPanel/Card/BtnOk");
    EXPECT_FALSE(Shown("Canvas/HowToPanel"));
    // The how-to lies over the settings, and closing it uncovers them instead of returning to the
    // board.
    EXPECT_TRUE(Shown("Canvas/SettingPanel"));
}

TEST_F(ClassicControlsTest, RateShowsTheStarsAndAChoiceThanksThePlayer) {
    Enter();
    OpenSettings();
    Tap("Canvas/SettingPanel/Card/BtnRate");
    ASSERT_TRUE(Shown("Canvas/RatingPanel"));
    Tap("Canvas/RatingPanel/Card/Star4");
    EXPECT_FALSE(Shown("Canvas/RatingPanel"));
    EXPECT_TRUE(Shown("Canvas/Note"));
    EXPECT_EQ(Label("Canvas/Note/Text"), "感谢你的评价！");
    // About three seconds on the test clock, with no tap to dismiss the note.
    engine().RunFrames(90);
    EXPECT_FALSE(Shown("Canvas/Note")) << "the note goes by itself";
}

TEST_F(ClassicControlsTest, ShareLeaderboardAndAchievementsSayTheyAreComingSoon) {
    Enter();
    OpenSettings();
    for (const char* control : {"BtnShare", "BtnLeaderboard", "BtnAchievement"}) {
        SCOPED_TRACE(control);
        Tap(std::string("Canvas/SettingPanel/Card/") + control);
        EXPECT_TRUE(Shown("Canvas/Note"));
        EXPECT_EQ(Label("Canvas/Note/Text"), "敬请期待");
        // Waiting until the note has gone makes the next pass prove that its own button raised a
        // new one.
        engine().RunFrames(90);
        EXPECT_FALSE(Shown("Canvas/Note"));
    }
}

TEST_F(ClassicControlsTest, QuittingAsksFirst) {
    Enter();
    OpenSettings();
    Tap("Canvas/SettingPanel/Card/BtnHome");
    EXPECT_TRUE(Shown("Canvas/QuitPanel"));
    EXPECT_FALSE(engine().quitRequested());
    Tap("Canvas/QuitPanel/Card/BtnCancel");
    EXPECT_FALSE(Shown("Canvas/QuitPanel"));
    EXPECT_FALSE(engine().quitRequested());
    // Works only because cancelling left the settings open: Tap requires the home button to be
    // active.
    Tap("Canvas/SettingPanel/Card/BtnHome");
    Tap("Canvas/QuitPanel/Card/BtnQuit");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(ClassicControlsTest, LoadSaveNeverReplacesTheGameInPlayWithAFinishedOne) {
    Saved(kFinished, 0);  // the game before ended; the new one has not moved yet
    Enter();
    // Taken before the load is tried, so both attempts are compared with the same untouched board.
    const std::vector<int> inPlay = Cells();
    Tap("Canvas/MainPanel/BtnPause");
    Tap("Canvas/PausePanel/Card/Btncontinue");
    EXPECT_EQ(Cells(), inPlay);
    EXPECT_EQ(gm().State, GameState::Playing);
    EXPECT_FALSE(Shown("Canvas/GameOverPanel"));
    EXPECT_TRUE(Shown("Canvas/PausePanel")) << "the pause panel stays, with its note";
    EXPECT_EQ(Label("Canvas/Note/Text"), "没有可读取的存档");

    // The first attempt had a score of 0, which alone could explain a refusal. With a score of 50
    // the board itself has to be recognised as finished.
    engine().prefs().SetInt(kScoreKey, 50);  // a finished board under a score is no game either
    Tap("Canvas/PausePanel/Card/Btncontinue");
    EXPECT_EQ(Cells(), inPlay);
}

TEST_F(ClassicControlsTest, TheBackKeyClosesThePanelOnTopElsePauses) {
    Enter();
    Press(Key::Escape);
    EXPECT_TRUE(Shown("Canvas/PausePanel"));
    EXPECT_EQ(Label("Canvas/PausePanel/Card/ScoreText"), "0");
    Press(Key::Escape);
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
    OpenSettings();
    Tap("Canvas/SettingPanel/Card/BtnHelp");
    // Two panels are open here, and one press closes only the upper one.
    Press(Key::Escape);
    EXPECT_FALSE(Shown("Canvas/HowToPanel"));
    EXPECT_TRUE(Shown("Canvas/SettingPanel"));
    Press(Key::Escape);
    EXPECT_FALSE(Shown("Canvas/SettingPanel"));
    // The press that closes the last panel must not also open the pause panel.
    EXPECT_FALSE(Shown("Canvas/PausePanel"));
}

TEST_F(ClassicControlsTest, EveryTextFollowsTheStoredLanguageAndTheSettingsSwitchIt) {
    // Set before the scene is opened, so the labels are in English from the first frame.
    localization::Localization::Instance(engine()).ResetLanguage(localization::LanguageEnum::English);
    Enter();
    EXPECT_EQ(Label("Canvas/MainPanel/Title/Text"), "Classic");
    EXPECT_EQ(Label("Canvas/MainPanel/BtnPause/Text"), "Pause");
    EXPECT_EQ(Label("Canvas/MainPanel/ScoreBox/Caption"), "Score");
    EXPECT_EQ(Label("Canvas/MainPanel/Hint/Text"), "Swipe or press an arrow key: equal numbers merge");
    Tap("Canvas/MainPanel/BtnPause");
    EXPECT_EQ(Label("Canvas/PausePanel/Card/Title"), "Paused");
    EXPECT_EQ(Label("Canvas/PausePanel/Card/Btncontinue/Text"), "Load save");
    Tap("Canvas/PausePanel/Card/BtnResume");
    OpenSettings();
    // The button names the language it switches to, not the current one.
    EXPECT_EQ(Label("Canvas/SettingPanel/Card/BtnLanguage/Text"), "中文");
    Tap("Canvas/SettingPanel/Card/BtnLanguage");
    EXPECT_EQ(Label("Canvas/SettingPanel/Card/Title"), "设置") << "an open panel turns at once";
    EXPECT_EQ(Label("Canvas/MainPanel/Title/Text"), "经典模式");
    // The choice is stored as well as shown; Chinese is kept as 0.
    EXPECT_EQ(engine().prefs().GetInt("Localization_Key"), 0);
}

TEST_F(ClassicControlsTest, AGameEndsWithItsCaptionInThePlayersLanguage) {
    localization::Localization::Instance(engine()).ResetLanguage(localization::LanguageEnum::English);
    Saved("0,2|1,2|2,8|3,16|4,64|5,128|6,256|7,32|8,128|9,256|10,512|11,1024|12,2|13,4|14,8|15,16", 10);
    Enter();
    // The only merge left turns the top row into 4, 8, 16 and one empty cell. The spawn fills that
    // cell with a 2 or a 4, which matches neither the 16 beside it nor the 32 below, so this
    // single move ends the game.
    Press(Key::Left);
    // The end is reached only after the slide and the spawn, so the panel cannot be expected right
    // after the press.
    Settle();
    ASSERT_TRUE(Shown("Canvas/GameOverPanel"));
    EXPECT_EQ(Label("Canvas/GameOverPanel/Card/Caption"), "New best!");
    EXPECT_EQ(Label("Canvas/GameOverPanel/Card/BtnRestart/Text"), "Play again");
}

TEST_F(ClassicControlsTest, AResizedWindowIsFittedAgain) {
    Enter();
    auto* game = engine().Find("Canvas")->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(game->matchWidthOrHeight, 0.0f) << "a phone's shape: by width";
    // Changes the size while the scene is running; the frames that follow give the canvas a chance
    // to notice and fit itself again.
    engine().input().SetScreenSize({1280, 720});
    engine().RunFrames(2);
    EXPECT_EQ(game->matchWidthOrHeight, 1.0f) << "a landscape window: by height";
    const engine::Vec2 units = engine().Find("Canvas")->RectSize();
    EXPECT_GE(units.y, 1512.f);
    const engine::GameObject& hint = *engine().Find("Canvas/MainPanel/Hint");
    // World heights run from 0 at the bottom to 720 at the top in this window, so the hint is
    // checked against the lower edge and the title against the upper one.
    EXPECT_GT(hint.WorldPosition().y, 0) << "the how-to line stays on screen";
    EXPECT_LT(engine().Find("Canvas/MainPanel/Title")->WorldPosition().y, 720);
}

}  // namespace
}  // namespace classic::testing

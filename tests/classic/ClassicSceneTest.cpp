// The classic scene played through keys, swipes and taps on a manual clock: moves, spawns,
// saves and resume, game over, the restart controls and the settings switches.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "ads/AdPlatform.h"
#include "classic/SaveFormat.h"
#include "classic/tileBlockItem.h"
#include "config/GameConfig.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "redpacket/RedPacketManager.h"
#include "support/AdvertsKit.h"
#include "support/CaseName.h"
#include "support/CashServer.h"
#include "support/ClassicSceneFixture.h"
#include "support/DeadAddress.h"
#include "support/RedPacketScreen.h"

namespace classic::testing {
namespace {

using engine::Key;
using engine::LogLevel;

// Left on the top row makes 4 8 16 _; whatever the spawn puts in the gap, nothing can move.
constexpr const char* kLastMove =
    "0,2|1,2|2,8|3,16|4,64|5,128|6,256|7,32|8,128|9,256|10,512|11,1024|12,2|13,4|14,8|15,16";

// A cell value of 0 means empty, so this also gives the number of entries a save of the same board
// should have.
int TileCount(const std::vector<int>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int v) { return v != 0; }));
}

TEST_F(ClassicSceneTest, NewGameStartsWithTwoTilesAndNoMusic) {
    Enter();
    EXPECT_EQ(gm().State, GameState::Playing);
    EXPECT_EQ(TileCount(Cells()), 2);
    EXPECT_TRUE(Logged(LogLevel::Debug, "重开"));
    EXPECT_FALSE(engine().prefs().HasKey(kSaveKey)) << "nothing is saved before the first move";
    const auto clips = PlayedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "bg3"), clips.end());
    EXPECT_EQ(Label("Canvas/MainPanel/ScoreBox/Value"), "0");
}

// A save lists "cell,value" pairs joined by "|", with cells numbered row by row from the top left.
// "5,4" is a 4 in the second row, second column, and cells not listed stay empty.
TEST_F(ClassicSceneTest, ResumeRestoresTilesAndScore) {
    Saved("0,2|5,4|15,2", 120);
    Enter();
    EXPECT_TRUE(Logged(LogLevel::Debug, "继续"));
    std::vector<int> expected(kCellCount, 0);
    expected[0] = 2;
    expected[5] = 4;
    expected[15] = 2;
    EXPECT_EQ(Cells(), expected);
    EXPECT_EQ(Score(), 120);
    EXPECT_EQ(Label("Canvas/MainPanel/ScoreBox/Value"), "120");
}

// A stored best below 0 (a damaged or edited store) is no best: it starts again from 0, said once.
TEST_F(ClassicSceneTest, AStoredBestBelowZeroStartsAgainFromZero) {
    engine().prefs().SetInt(kHighScoreKey, -1);
    Enter();
    // The preference itself must be rewritten, not just the label, or the bad value would be met
    // again on the next entry.
    EXPECT_EQ(engine().prefs().GetInt(kHighScoreKey), 0);
    EXPECT_EQ(Label("Canvas/MainPanel/HighScoreBox/Value"), "0");
    EXPECT_TRUE(Logged(LogLevel::Warning, "The stored classic best score -1 is below 0"));
}

TEST_F(ClassicSceneTest, MoveMergesScoresSpawnsAndSaves) {
    // Four equal tiles give 4 4 and not 8, as a tile made by a merge does not merge again in the
    // same move. The score grows by the merged values: 10 + 4 + 4 = 18.
    Saved("0,2|1,2|2,2|3,2", 10);
    Enter();
    Press(Key::Left);
    EXPECT_EQ(gm().State, GameState::WaitingForMoveToEnd);
    Settle();
    EXPECT_EQ(gm().State, GameState::Playing);
    const std::vector<int> cells = Cells();
    EXPECT_EQ(cells[0], 4);
    EXPECT_EQ(cells[1], 4);
    EXPECT_EQ(TileCount(cells), 3) << "two merged tiles and one spawn";
    EXPECT_EQ(Score(), 18);
    EXPECT_EQ(engine().prefs().GetInt(kScoreKey), 18);
    const std::string save = engine().prefs().GetString(kSaveKey);
    // The save is compared with the board after the spawn, so saving too early, with two tiles in
    // place of three, would fail here.
    EXPECT_EQ(save, SaveString(gm().board()));
    EXPECT_EQ(ParseSave(save)->size(), 3u) << "the save includes the spawned tile";
    EXPECT_TRUE(Logged(LogLevel::Debug, "存档" + save));
    const auto clips = PlayedClips();
    // One move plays the sound once, however many pairs merge in it; here there were two.
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Move-Success"), 1);
}

TEST_F(ClassicSceneTest, MoveThatMovesNothingChangesNothing) {
    Saved("0,2|1,4|4,8", 30);
    Enter();
    const std::vector<int> before = Cells();
    // Removing the key first makes an unwanted save visible: the key would exist again at the end.
    // Comparing the text would miss it, as the board has not changed.
    engine().prefs().DeleteKey(kSaveKey);
    Press(Key::Left);
    EXPECT_EQ(gm().State, GameState::Playing) << "back to playing at once";
    // The extra frames give a delayed spawn or save the time to show up before the board is
    // compared.
    engine().RunFrames(20);
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(Score(), 30);
    EXPECT_FALSE(engine().prefs().HasKey(kSaveKey));
    const auto clips = PlayedClips();
    EXPECT_EQ(std::count(clips.begin(), clips.end(), "Move-Success"), 0);
}

TEST_F(ClassicSceneTest, FirstArrowKeyInOrderWins) {
    Saved("5,2", 1);
    Enter();
    // Both keys go down before the same frame, with left pressed first, so the order of pressing
    // cannot explain the result. From cell 5, right ends at 7 and left would end at 4.
    engine().input().KeyDown(Key::Left);
    engine().input().KeyDown(Key::Right);
    engine().RunFrame();
    EXPECT_EQ(gm().board().ValueAt(7), 2) << "right beats left";
}

// A player of this mode moves fast: a move asked for while the last one still slides finishes
// that one at once and is played, so every press and every swipe makes its move, and the board
// ends as the same moves made slowly leave it.
TEST_F(ClassicSceneTest, QuickPressesAndSwipesEachMakeTheirMove) {
    const Key keys[] = {Key::Left,  Key::Right, Key::Left,  Key::Right, Key::Left,
                        Key::Right, Key::Left,  Key::Right, Key::Left,  Key::Right};
    // A swipe: down, across and up, a frame after each step, or (a quicker flick) after the last
    // two or after all three.
    int frames = 3;
    // Positive y is up. The travel of 200 is along one axis, so the direction is never in doubt.
    // The lambda reads frames by reference, so play has to set it before the first swipe.
    const auto swipe = [this, &frames](Key key) {
        const engine::Vec2 from{540, 900};
        const engine::Vec2 by = key == Key::Left    ? engine::Vec2{-200, 0}
                                : key == Key::Right ? engine::Vec2{200, 0}
                                : key == Key::Up    ? engine::Vec2{0, 200}
                                                    : engine::Vec2{0, -200};
        engine().input().PointerDown(from);
        if (frames > 1) {
            engine().RunFrame();
        }
        engine().input().PointerMove(from + by);
        if (frames > 2) {
            engine().RunFrame();
        }
        engine().input().PointerUp(from + by);
        engine().RunFrame();
    };
    // A negative framesApart stands for waiting until the move has settled. That run is the
    // reference for the quick ones.
    struct Play {
        const char* name;
        bool swipes;
        int framesApart;  // from one key press, or a swipe's last frame, to the next
        int swipeFrames = 3;
    };
    const auto play = [&](const Play& how) {
        frames = how.swipeFrames;
        // A new engine for every run starts them all from the same state. On a used engine the
        // spawns could differ, and the final boards could not be compared.
        MakeEngine();
        engine().RegisterScene(kHomeSceneName, [](engine::Engine&, engine::Scene&) {});
        Saved("0,2|5,4|10,8", 10);
        Enter();
        for (const Key key : keys) {
            how.swipes ? swipe(key) : Press(key);
            if (how.framesApart < 0) {
                Settle();
            } else {
                // Press and swipe have already run the frame that ends the input, so one frame
                // apart means no extra frame here and five apart means four.
                engine().RunFrames(how.framesApart - 1);
            }
        }
        // The last move may still be sliding; its spawn and its save belong to the result.
        Settle();
        return std::pair{Cells(), gm().moveCount()};
    };
    const auto [slowBoard, slowMoves] = play({"one at a time", false, -1});
    // If a key of the sequence moved nothing, the count would fall short and the quick runs would
    // have nothing firm to be measured against.
    ASSERT_EQ(slowMoves, 10) << "every move of the sequence moves the board";
    for (const Play how :
         {Play{"keys 1 frame apart", false, 1}, Play{"keys 2 frames apart", false, 2},
          Play{"keys 5 frames apart", false, 5}, Play{"swipes 1 frame apart", true, 1},
          Play{"swipes 2 frames apart", true, 2}, Play{"swipes 5 frames apart", true, 5},
          Play{"flicks in two frames", true, 1, 2}, Play{"flicks in one frame", true, 1, 1}}) {
        SCOPED_TRACE(how.name);
        const auto [board, moves] = play(how);
        EXPECT_EQ(moves, 10);
        EXPECT_EQ(board, slowBoard);
        // The engine is still the one built by the latest play call, so this looks at the run just
        // made.
        EXPECT_EQ(engine().prefs().GetString(kSaveKey), SaveString(gm().board())) << "the last move saved";
    }
}

TEST_F(ClassicSceneTest, ThePauseAndSettingsPanelsHoldTheBoardStill) {
    Saved("5,2", 1);
    Enter();
    for (const char* open : {"Canvas/MainPanel/BtnPause", "Canvas/MainPanel/BtnSetting"}) {
        Tap(open);
        // Without the panel this key would take the tile from cell 5 to cell 7, and the swipe
        // below would do the same.
        Press(Key::Right);
        Settle();
        // A quick swipe across the board under the panel, as a finger would make it.
        engine().input().PointerDown({540, 900});
        engine().RunFrame();
        engine().input().PointerMove({640, 900});
        engine().RunFrame();
        engine().input().PointerUp({640, 900});
        engine().RunFrame();
        Settle();
        EXPECT_EQ(gm().board().ValueAt(5), 2) << open;
        EXPECT_EQ(gm().moveCount(), 0) << open;
        // No move was made, so the save still holds the tile at cell 5, and its score of 1 lets
        // the reloaded scene resume it.
        engine().LoadScene(kSceneName);  // back to a fresh scene for the next panel
        engine().RunFrames(3);
    }
}

TEST_F(ClassicSceneTest, ASaveMadeAfterAMergeAtTheTopValueIsReadBack) {
    // The test takes its values from the limit itself, so it still meets the edge if the limit
    // changes. The first row holds two tiles at the limit, the second two halves that reach it
    // exactly.
    constexpr int kTop = kMaxTileValue;
    const std::string top = std::to_string(kTop);
    const std::string half = std::to_string(kTop / 2);
    Saved("0," + top + "|1," + top + "|4," + half + "|5," + half, 10);
    Enter();
    Press(Key::Left);
    Settle();
    ASSERT_EQ(gm().board().ValueAt(4), kTop) << "the halves merge into the top value";
    EXPECT_EQ(gm().board().ValueAt(0), kTop);
    EXPECT_EQ(gm().board().ValueAt(1), kTop) << "two tiles of the top value stay apart";
    const std::vector<int> before = Cells();
    // The first entry logged the resume line too. Clearing the log makes sure that the line found
    // below comes from the second entry.
    log().Clear();
    engine().LoadScene(kSceneName);  // the next entry into the mode
    engine().RunFrames(3);
    EXPECT_TRUE(Logged(LogLevel::Debug, "继续"));
    EXPECT_EQ(log().Count(LogLevel::Warning, "存档无法读取"), 0);
    EXPECT_EQ(Cells(), before);
}

// One swipe: how far the finger travels, how long it rests first, and whether the board should
// move. Distance and time are varied separately so that each limit is tested alone.
struct SwipeCase {
    const char* name;
    engine::Vec2 travel;
    int frames;  // frames between finger down and the move (1/30 s each)
    bool moves;
};

class ClassicSwipeTest : public ClassicSceneTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ClassicSwipeTest, SwipeMovesOnlyWhenLongAndFastEnough) {
    const SwipeCase& c = GetParam();
    Saved("5,2", 1);
    Enter();
    const engine::Vec2 start{540, 900};
    engine().input().PointerDown(start);
    engine().RunFrame();
    // The count starts at 1 because the frame after the finger went down is already the first.
    // With 3 frames the move comes 0.1 s after the touch, with 90 it comes after 3 s.
    for (int i = 1; i < c.frames; ++i) {
        engine().RunFrame();
    }
    engine().input().PointerMove(start + c.travel);
    engine().RunFrame();
    // The count is read while the finger is still down: a swipe takes effect on its travel and
    // does not wait for the release.
    EXPECT_EQ(gm().moveCount(), c.moves ? 1 : 0);
    engine().input().PointerUp(start + c.travel);
    engine().RunFrame();
}

// 25 units are enough and 15 are not, so the shortest swipe lies between them. 200 units in 3 s
// fail on time alone. The diagonal case just proves that a move happens, since left and down would
// both move the tile.
INSTANTIATE_TEST_SUITE_P(Swipes, ClassicSwipeTest,
                         ::testing::Values(SwipeCase{"QuickShort", {25, 0}, 3, true},
                                           SwipeCase{"TooShort", {15, 0}, 3, false},
                                           SwipeCase{"LongButSlow", {200, 0}, 90, false},
                                           SwipeCase{"DiagonalIsVertical", {-40, -40}, 2, true}),
                         support::CaseName{});

TEST_F(ClassicSceneTest, DiagonalSwipeMovesVertically) {
    Saved("5,2", 1);
    Enter();
    engine().input().PointerDown({500, 900});
    engine().RunFrame();
    // The finger travels 40 left and 40 down, an exact tie. Down takes the tile from cell 5
    // through 9 to 13; left would have put it on cell 4.
    engine().input().PointerMove({460, 860});
    engine().RunFrame();
    EXPECT_EQ(gm().board().ValueAt(13), 2) << "down, not left";
}

TEST_F(ClassicSceneTest, OneTouchMakesOneMove) {
    Saved("5,2", 1);
    Enter();
    engine().input().PointerDown({500, 900});
    engine().RunFrame();
    engine().input().PointerMove({560, 900});
    engine().RunFrame();
    ASSERT_EQ(gm().moveCount(), 1);
    Settle();
    // The finger goes back 120 units, far enough for a swipe, and the board is settled. What holds
    // the second move back is that this touch has already made one.
    engine().input().PointerMove({440, 900});  // slide back with the same finger
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_EQ(gm().moveCount(), 1);
    engine().input().PointerUp({440, 900});
    engine().RunFrame();
    engine().input().PointerDown({500, 900});  // a new touch moves again
    engine().RunFrame();
    engine().input().PointerMove({440, 900});
    engine().RunFrame();
    // After the first move the tile stands at the right edge, so the new swipe to the left is sure
    // to move something and to be counted.
    EXPECT_EQ(gm().moveCount(), 2);
}

TEST_F(ClassicSceneTest, GameOverShowsTheScoreAndStoresZero) {
    // A best of 5000 keeps the final 104 from being a record, so the plain caption is expected.
    engine().prefs().SetInt(kHighScoreKey, 5000);
    Saved(kLastMove, 100);
    Enter();
    Press(Key::Left);
    Settle();
    EXPECT_EQ(gm().State, GameState::GameOver);
    EXPECT_TRUE(engine().Find("Canvas/GameOverPanel")->activeInHierarchy());
    EXPECT_EQ(Label("Canvas/GameOverPanel/Card/ScoreText"), "104");
    EXPECT_EQ(Label("Canvas/GameOverPanel/Card/Caption"), "分数");
    // The live score is reset to 0 at game over, so finalScore is where the result can still be
    // read.
    EXPECT_EQ(gm().finalScore(), 104);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(engine().prefs().GetInt(kScoreKey, -1), 0) << "the next entry starts a new game";
    EXPECT_EQ(ParseSave(engine().prefs().GetString(kSaveKey))->size(), 16u)
        << "the spawn was in before the check";
    const auto clips = PlayedClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "GameOver"), clips.end());

    // The star fills over time: under half at first, still partial after 23 more frames (about
    // 0.77 s), full after another 30. The bounds are loose so that small timing changes do not
    // break the test.
    auto* star = engine().Find("Canvas/GameOverPanel/Card/Star")->GetComponent<engine::Image>();
    EXPECT_LT(star->fillAmount, 0.5f);
    engine().RunFrames(23);
    EXPECT_GT(star->fillAmount, 0.4f);
    EXPECT_LT(star->fillAmount, 1.0f);
    engine().RunFrames(30);
    EXPECT_EQ(star->fillAmount, 1.0f);
}

TEST_F(ClassicSceneTest, GameOverWithABestScoreSaysNewRecord) {
    // No best is stored here, so the final 100 + 4 = 104 beats it, changes the caption and is
    // written as the new best.
    Saved(kLastMove, 100);
    Enter();
    Press(Key::Left);
    Settle();
    ASSERT_EQ(gm().State, GameState::GameOver);
    EXPECT_EQ(Label("Canvas/GameOverPanel/Card/Caption"), "新纪录");
    EXPECT_EQ(engine().prefs().GetInt(kHighScoreKey), 104);
}

TEST_F(ClassicSceneTest, SlowSpawnStillComesBeforeTheEndOfMoveCheck) {
    auto slowSpawn = std::make_shared<config::GameConfig>();
    // The two step times are set far apart to strain the order of spawn and check. A check made
    // before the spawn would see 4 8 16 and a gap, find a move to the right and leave the game in
    // play.
    slowSpawn->twoStepSpeed = 1.0f;
    slowSpawn->threeStepSpeed = 0.05f;
    ClassicHooks hooks;
    // The hook holds its own reference to the configuration, so the object lives as long as the
    // hook does.
    hooks.config = [slowSpawn] { return slowSpawn; };
    Saved(kLastMove, 100);
    Enter(hooks);
    Press(Key::Left);
    // A step of 1.0 makes this move much longer than usual, so more frames are allowed for it to
    // end.
    Settle(200);
    EXPECT_EQ(gm().State, GameState::GameOver) << "the board filled by the spawn is recognised as finished";
}

TEST_F(ClassicSceneTest, UnreadableSaveStartsANewGameWithAWarning) {
    // Cell 0 is listed twice. The save is refused as a whole: neither the first tile nor the
    // stored score of 50 is taken over.
    Saved("0,2|0,4", 50);
    Enter();
    EXPECT_TRUE(Logged(LogLevel::Warning, "存档无法读取"));
    EXPECT_EQ(TileCount(Cells()), 2);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(gm().State, GameState::Playing);
}

TEST_F(ClassicSceneTest, MergedValueBeyondTheStyleTableKeepsItsOwnNumber) {
    Saved("0,4096|1,4096", 1);
    Enter();
    auto faceOf = [this](int index) {
        for (const auto& tile : gm().allTile) {
            // Entries of allTile can be empty, so each is tested before its index is read.
            if (tile && tile->index == index) {
                return tile.Get();
            }
        }
        return static_cast<tileBlockItem*>(nullptr);
    };
    // The colour is copied before the move, because the tile it belongs to may not outlive the
    // merge.
    const engine::Color style4096 = faceOf(0)->TileImage->color;
    Press(Key::Left);
    Settle();
    tileBlockItem* merged = faceOf(0);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Number(), 8192);
    EXPECT_EQ(merged->numberText->text, "8192");
    EXPECT_EQ(merged->numberText->color, engine::Color::White());
    // 8192 has no style of its own: it shows its own number on the background used for 4096.
    EXPECT_EQ(merged->TileImage->color, style4096);
}

TEST_F(ClassicSceneTest, StylesFollowTheValue) {
    Saved("0,2|1,8|2,4096", 1);
    Enter();
    const engine::Color dark = engine::Color::Rgb255(119, 110, 101);
    // The three values differ, so no tile overwrites another in the map. No move is made, so no
    // spawned tile can join them.
    std::map<int, const tileBlockItem*> byValue;
    for (const auto& tile : gm().allTile) {
        byValue[tile->Number()] = tile.Get();
    }
    EXPECT_EQ(byValue[2]->numberText->color, dark);
    EXPECT_EQ(byValue[8]->numberText->color, engine::Color::White());
    EXPECT_NE(byValue[2]->TileImage->color, byValue[8]->TileImage->color);
    EXPECT_NE(byValue[8]->TileImage->color, byValue[4096]->TileImage->color);
}

TEST_F(ClassicSceneTest, RestartControlStartsANewGameOnceAndLaterBoardsResume) {
    Saved("0,2|1,2|5,8", 40);
    Enter();
    Tap("Canvas/MainPanel/BtnRestart");
    engine().RunFrames(3);
    EXPECT_EQ(TileCount(Cells()), 2) << "a new game after the restart";
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(engine().prefs().GetInt(kRestartKey, -1), 0) << "the restart is used up";
    // The old score stays stored next to the old board, so that game can still be loaded until the
    // new one makes a move.
    EXPECT_EQ(engine().prefs().GetInt(kScoreKey, -1), 40) << "the old board is kept until the first move";

    // Play until the score counts, then come back: the new board resumes.
    for (int i = 0; i < 40 && Score() == 0; ++i) {
        Press(i % 2 == 0 ? Key::Left : Key::Right);
        Settle();
    }
    ASSERT_GT(Score(), 0);
    const std::vector<int> board = Cells();
    const int score = Score();
    engine().LoadScene(kSceneName);
    engine().RunFrames(3);
    EXPECT_EQ(Cells(), board);
    EXPECT_EQ(Score(), score);
}

TEST_F(ClassicSceneTest, EveryRestartControlStartsANewGameBehindTheRestartAdvert) {
    const struct {
        const char* name;
        const char* save;
        std::vector<const char*> taps;  // after the first move
    } cases[] = {
        {"the main panel's restart", "0,2|1,2|5,8", {"Canvas/MainPanel/BtnRestart"}},
        {"the pause panel's continue",
         "0,2|1,2|5,8",
         {"Canvas/MainPanel/BtnPause", "Canvas/PausePanel/Card/BtnContinue"}},
        {"the game-over panel's restart", kLastMove, {"Canvas/GameOverPanel/Card/BtnRestart"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEngine();
        engine().RegisterScene(kHomeSceneName, [](engine::Engine&, engine::Scene&) {});
        // The recorder is attached before advertising starts, so that no event is missed.
        const auto events = support::RecordEvents(engine());
        support::StartGameAdvertising(engine(), 100);
        Saved(c.save, 40);
        Enter();
        RunSeconds(1);  // the interstitial has loaded
        // For the first two saves this is an ordinary move. For the last it fills the board and
        // ends the game, which brings up the game-over panel that its tap needs.
        Press(Key::Left);
        Settle();
        for (const char* control : c.taps) {
            Tap(control);
        }
        engine().RunFrames(3);
        // Comparing the whole list shows that the restart asked for exactly one interstitial and
        // that no other position did.
        EXPECT_EQ(support::InterstitialPositions(*events), std::vector<std::string>{"Restart"});
        EXPECT_EQ(TileCount(Cells()), 2) << "a new game";
        EXPECT_EQ(Score(), 0);

        // While the advert covers the board, keys (Escape before the advert may close included)
        // and swipes leave it alone.
        const std::vector<int> board = Cells();
        for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Escape}) {
            Press(key);
            Settle();
        }
        engine().input().PointerDown({300, 900});
        engine().RunFrame();
        engine().input().PointerMove({800, 900});
        engine().RunFrame();
        engine().input().PointerUp({800, 900});
        engine().RunFrame();
        EXPECT_EQ(Cells(), board);
        EXPECT_EQ(gm().moveCount(), 0);
        EXPECT_FALSE(engine().Find("Canvas/PausePanel")->activeInHierarchy());
        RunSeconds(2);
        Press(Key::Escape);  // once it may close, the back key closes the advert and only it
        engine().RunFrames(2);
        EXPECT_FALSE(ads::AdvertCoversScreen(engine()));
        EXPECT_FALSE(engine().Find("Canvas/PausePanel")->activeInHierarchy());
        // Two directions are tried because a new board may have both tiles at the left edge, where
        // left does nothing; right then moves them.
        for (const Key key : {Key::Left, Key::Right}) {
            Press(key);
            Settle();
        }
        EXPECT_GT(gm().moveCount(), 0) << "the board moves again";
    }
}

TEST_F(ClassicSceneTest, PausePanelStartsANewGameOrReloadsTheSave) {
    Saved("0,2|1,2|5,8", 40);
    Enter();
    Press(Key::Left);
    Settle();
    const std::vector<int> saved = Cells();
    Tap("Canvas/MainPanel/BtnPause");
    // Btncontinue and BtnContinue are different controls, told apart by one letter's case. This
    // one loads the save, while the other starts a new game.
    Tap("Canvas/PausePanel/Card/Btncontinue");
    EXPECT_FALSE(engine().Find("Canvas/PausePanel")->activeInHierarchy());
    EXPECT_EQ(Cells(), saved);
    // The stored 40 plus the merge of the two 2s: 40 + 4 = 44.
    EXPECT_EQ(Score(), 44);

    // A new round keeps the unfinished game until its own first move: "Load save" brings it back.
    Tap("Canvas/MainPanel/BtnPause");
    Tap("Canvas/PausePanel/Card/BtnPlay");
    engine().RunFrames(2);
    EXPECT_EQ(TileCount(Cells()), 2);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(Logged(LogLevel::Debug, "开始游戏"));
    Tap("Canvas/MainPanel/BtnPause");
    Tap("Canvas/PausePanel/Card/Btncontinue");
    EXPECT_EQ(Cells(), saved);
    EXPECT_EQ(Score(), 44);

    // Once the new round has moved, its board is the save.
    Tap("Canvas/MainPanel/BtnPause");
    Tap("Canvas/PausePanel/Card/BtnPlay");
    engine().RunFrames(2);
    // A press that moves nothing is not counted, so left and right alternate until the first move.
    // The loop stops there, which is why the count is exactly 1.
    for (int i = 0; i < 4 && gm().moveCount() == 0; ++i) {
        Press(i % 2 == 0 ? Key::Left : Key::Right);
        Settle();
    }
    ASSERT_EQ(gm().moveCount(), 1);
    EXPECT_EQ(engine().prefs().GetString(kSaveKey), SaveString(gm().board()));
}

TEST_F(ClassicSceneTest, SettingsSwitchMusicAndSound) {
    Enter();
    Tap("Canvas/MainPanel/BtnSetting");
    EXPECT_TRUE(engine().Find("Canvas/SettingPanel")->activeInHierarchy());
    auto* musicIcon = engine().Find("Canvas/SettingPanel/Card/BtnMusic/Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(musicIcon->sprite, "Classic/musicOn");
    Tap("Canvas/SettingPanel/Card/BtnMusic");
    // The default of -1 makes sure that 0 was written by the switch and is not just a missing key.
    EXPECT_EQ(engine().prefs().GetInt("KEY_MUSIC", -1), 0);
    EXPECT_EQ(musicIcon->sprite, "Classic/musicOff");
    Tap("Canvas/SettingPanel/Card/BtnSound");
    EXPECT_EQ(engine().prefs().GetInt("KEY_SFX", -1), 0);
    EXPECT_TRUE(Logged(LogLevel::Debug, "声音按钮"));
    Tap("Canvas/SettingPanel/Card/BtnBackSetting");
    EXPECT_FALSE(engine().Find("Canvas/SettingPanel")->activeInHierarchy());
}

TEST_F(ClassicSceneTest, TheSettingsAndThePausePanelLeadBackHomeToTheShooterScene) {
    for (const char* panel : {"Setting", "Pause"}) {
        SCOPED_TRACE(panel);
        // The scene is entered again for the second panel, as the first round ended in the home
        // scene.
        Enter();
        Tap(std::string("Canvas/MainPanel/Btn") + panel);
        Tap(std::string("Canvas/") + panel + "Panel/Card/BtnBackHome");
        ASSERT_NE(engine().activeScene(), nullptr);
        EXPECT_EQ(engine().activeScene()->name(), kHomeSceneName);
    }
}

// The floating red packet lies under every panel, and comes back whenever no panel covers the
// board, whichever way the panels were left.
TEST_F(ClassicSceneTest, BigMergesAskForARedPacketThatGivesWayToEveryPanel) {
    Saved("0,4|1,4|4,8|5,8", 1);  // left makes an 8 (too small) and a 16
    Enter();
    // The scene's red-packet manager, set up with a server that answers nothing.
    redpacket::RedPacketManager& redPackets = *redpacket::RedPacketManager::Instance(engine());
    redPackets.isOpenLog = true;
    redPackets.Init(std::vector<std::string>{support::DeadBaseUrl()}, nullptr, 50, 30);
    redPackets.Show();
    Press(Key::Left);
    Settle();
    // Two pairs merge in this move but one request is logged: the 8 does not ask for a packet, the
    // 16 does.
    EXPECT_EQ(log().Count(LogLevel::Debug, "CheckRedEnvelope"), 1);
    // Being active is not enough to count as visible: a canvas group can hide the button by an
    // alpha of 0 while it stays active.
    const auto floating = [this] {
        engine::GameObject* button = engine().Find(std::string(support::redpackets::kLayer) + "GetCash");
        const auto* group = button != nullptr ? button->GetComponent<engine::CanvasGroup>() : nullptr;
        return button != nullptr && button->activeInHierarchy() && (group == nullptr || group->alpha > 0);
    };
    ASSERT_TRUE(floating());
    const auto back = [this] {
        Press(Key::Escape);
        engine().RunFrame();
    };
    // The first tap of each way opens a panel and the remaining steps must leave none open. The
    // how-to way needs two Escapes because the first leads back to the settings.
    const struct {
        const char* name;
        std::vector<const char*> taps;
        int backs;  // Escape presses after the taps
    } ways[] = {
        {"settings, closed", {"Canvas/MainPanel/BtnSetting", "Canvas/SettingPanel/Card/BtnBackSetting"}, 0},
        {"settings, by Escape", {"Canvas/MainPanel/BtnSetting"}, 1},
        {"settings, menu, then Escape",
         {"Canvas/MainPanel/BtnSetting", "Canvas/SettingPanel/Card/BtnMenu"},
         1},
        {"pause, resumed", {"Canvas/MainPanel/BtnPause", "Canvas/PausePanel/Card/BtnResume"}, 0},
        {"settings, how-to, twice back",
         {"Canvas/MainPanel/BtnSetting", "Canvas/SettingPanel/Card/BtnHelp"},
         2},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Tap(way.taps.front());
        EXPECT_FALSE(floating()) << "under the panel";
        const engine::GameObject* button =
            engine().Find(std::string(support::redpackets::kLayer) + "GetCash");
        bool reached = false;
        // A ray from the button's own place finds the topmost object there. The walk up through
        // the parents also counts a hit on a child of the button as reaching it.
        for (const engine::GameObject* o =
                 engine::UiEvents(engine()).RaycastTop(button->WorldPosition().xy());
             o != nullptr; o = o->parent()) {
            reached = reached || o == button;
        }
        EXPECT_FALSE(reached) << "out of reach under the panel";
        // This starts at 1 because the opening tap has already been made.
        for (std::size_t i = 1; i < way.taps.size(); ++i) {
            Tap(way.taps[i]);
        }
        for (int i = 0; i < way.backs; ++i) {
            back();
        }
        EXPECT_TRUE(floating()) << "back once no panel covers the board";
    }
}

// A red-packet dialog that a big merge brought up owns the screen: no key or swipe reaches the
// board behind it, and Escape closes it (the next Escape pauses).
TEST_F(ClassicSceneTest, NoKeyOrSwipeMovesTheBoardUnderARedPacketDialog) {
    support::CashServer server;
    server.Reply("login",
                 R"({"id":7,"hasRedPacket":false,"sumCash":0,"maxPassedID":0,"surplusTurntableNum":3})");
    // Login reports no packet and the later query reports one, so it is the merge that brings up
    // the dialog.
    server.Reply("look/ad/v2", R"({"hasRedPacket":true})");
    Saved("0,4|1,4|4,8|5,8", 1);  // left makes a 16: a merge big enough for a red packet
    Enter();
    redpacket::RedPacketManager& redPackets = *redpacket::RedPacketManager::Instance(engine());
    redPackets.Init(std::vector<std::string>{server.Url()}, nullptr, 50, 30);
    redPackets.Show();
    Press(Key::Left);
    // Replies arrive in real time while the scene runs on a manual clock. Waiting for the client
    // to be idle before each frame keeps the frames from running out ahead of the answer.
    for (int frame = 0; frame < 60 && !support::redpackets::Shown(engine(), "WaitOpen"); ++frame) {
        engine().http().WaitIdle(std::chrono::seconds(5));
        engine().RunFrame();
    }
    ASSERT_TRUE(support::redpackets::Shown(engine(), "WaitOpen")) << "the dialog is up";
    Settle();
    const std::vector<int> board = Cells();
    const int moves = gm().moveCount();
    // Escape is left out here because it would close the dialog; it is tested on its own below.
    for (const Key key : {Key::Right, Key::Up, Key::Down}) {
        Press(key);
        Settle();
    }
    engine().input().PointerDown({200, 300});  // below the card
    engine().RunFrame();
    engine().input().PointerMove({900, 300});
    engine().RunFrame();
    engine().input().PointerUp({900, 300});
    engine().RunFrame();
    Settle();
    EXPECT_EQ(Cells(), board);
    EXPECT_EQ(gm().moveCount(), moves);
    Press(Key::Escape);
    // Half a second lets the dialog finish closing before it is looked for.
    RunSeconds(0.5f);
    EXPECT_FALSE(support::redpackets::Shown(engine(), "WaitOpen"));
    EXPECT_FALSE(redPackets.MaskActiveself());
    EXPECT_FALSE(engine().Find("Canvas/PausePanel")->activeInHierarchy()) << "the press was the dialog's";
    Press(Key::Right);
    Settle();
    // Left has put the merged 8 and 16 at the left edge, so right is sure to move them and add one
    // move.
    EXPECT_EQ(gm().moveCount(), moves + 1) << "the board is the player's again";
    Press(Key::Escape);
    EXPECT_TRUE(engine().Find("Canvas/PausePanel")->activeInHierarchy());
}

// Minimised in play, the game comes back on the pause panel; over an open panel nothing opens.
TEST_F(ClassicSceneTest, SentToTheBackgroundInPlayTheGameComesBackPaused) {
    Saved("0,2|5,4", 6);
    Enter();
    engine::GameObject& pause = *engine().Find("Canvas/PausePanel");
    // Losing the focus and being paused are separate signals; just the second may open the pause
    // panel.
    engine().NotifyFocus(false);  // another window takes the focus: nothing
    engine().NotifyFocus(true);
    EXPECT_FALSE(pause.activeSelf());
    engine().NotifyPause(true);
    engine().NotifyPause(false);
    EXPECT_TRUE(pause.activeSelf());
    EXPECT_EQ(Label("Canvas/PausePanel/Card/ScoreText"), "6");
    Tap("Canvas/PausePanel/Card/BtnResume");
    Tap("Canvas/MainPanel/BtnSetting");
    // The panel was closed by the resume tap, so finding it still closed means that this pause did
    // not open it again over the settings.
    engine().NotifyPause(true);
    EXPECT_FALSE(pause.activeSelf()) << "the settings stay on top";
}

TEST_F(ClassicSceneTest, EnteringTellsTheConfigurationManager) {
    int entered = 0;
    ClassicHooks hooks;
    hooks.onEnterReal2048 = [&entered](engine::Engine&) { ++entered; };
    Enter(hooks);
    // Entering runs several frames, so a hook called on every frame would count more than 1.
    EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace classic::testing
